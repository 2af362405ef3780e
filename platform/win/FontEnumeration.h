// Installed fonts as the platform's font enumeration reports them: every family once per character
// set it supports, with its pitch, family and TrueType bits; and the raw TrueType "name" table of
// the font the platform selects for a face, weight and slant. Backed by fontconfig and FreeType.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Character sets a family can be reported in.
constexpr std::uint8_t kAnsiCharset = 0;
constexpr std::uint8_t kSymbolCharset = 2;
constexpr std::uint8_t kShiftJisCharset = 128;
constexpr std::uint8_t kHangulCharset = 129;
constexpr std::uint8_t kJohabCharset = 130;
constexpr std::uint8_t kGb2312Charset = 134;
constexpr std::uint8_t kChineseBig5Charset = 136;
constexpr std::uint8_t kGreekCharset = 161;
constexpr std::uint8_t kTurkishCharset = 162;
constexpr std::uint8_t kVietnameseCharset = 163;
constexpr std::uint8_t kHebrewCharset = 177;
constexpr std::uint8_t kArabicCharset = 178;
constexpr std::uint8_t kBalticCharset = 186;
constexpr std::uint8_t kRussianCharset = 204;
constexpr std::uint8_t kThaiCharset = 222;
constexpr std::uint8_t kEastEuropeCharset = 238;

// A logical font's pitch (low bits) and family (high four bits).
constexpr std::uint8_t kFixedPitch = 0x01;
constexpr std::uint8_t kVariablePitch = 0x02;
constexpr std::uint8_t kFamilyDontCare = 0x00;
constexpr std::uint8_t kFamilyRoman = 0x10;
constexpr std::uint8_t kFamilySwiss = 0x20;
constexpr std::uint8_t kFamilyModern = 0x30;
constexpr std::uint8_t kFamilyScript = 0x40;
constexpr std::uint8_t kFamilyDecorative = 0x50;

// Bits of a font's text metrics pitch-and-family byte (its high four bits are the family).
constexpr std::uint8_t kMetricVariablePitch = 0x01;
constexpr std::uint8_t kMetricVector = 0x02;
constexpr std::uint8_t kMetricTrueType = 0x04;

constexpr std::size_t kMaxFaceName = 31;

struct FontFamilyReport {
  std::string faceName;  // 8-bit, at most kMaxFaceName bytes
  std::uint8_t charSet;
  std::uint8_t pitchAndFamily;        // as the logical font gives it
  std::uint8_t metricPitchAndFamily;  // as the text metrics give it
};

// Takes a fresh look at the installed fonts and reports every family once per character set.
std::vector<FontFamilyReport> EnumerateFontFamilies();

// The "name" table of the font selected for the face (weight 0 means normal, 700 bold); empty when
// the face is not installed or its font has no such table (a font that is not TrueType).
std::vector<std::uint8_t> ReadFontNameTable(const std::string& faceName, int weight, bool italic);
