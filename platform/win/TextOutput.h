// Text on device contexts. The one font is the stock default GUI font: the sans-serif face
// fontconfig picks, 11 pixels to the em, drawn by FreeType without smoothing (one-bit glyphs) in
// the context's text colour, over its background colour when the background mode is opaque. Text is
// in the ANSI code page. Glyphs are placed at their hinted advances, without kerning.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/Gdi.h"
#include "platform/win/WindowSystem.h"

constexpr int kBackTransparent = 1;
constexpr int kBackOpaque = 2;

// Formatting flags of DrawFormattedText.
constexpr unsigned kTextLeft = 0x0000;
constexpr unsigned kTextCenter = 0x0001;
constexpr unsigned kTextRight = 0x0002;
constexpr unsigned kTextVCenter = 0x0004;  // single lines only
constexpr unsigned kTextBottom = 0x0008;   // single lines only
constexpr unsigned kTextWordBreak = 0x0010;
constexpr unsigned kTextSingleLine = 0x0020;
constexpr unsigned kTextCalcRect = 0x0400;
constexpr unsigned kTextNoPrefix = 0x0800;

// A stock object (never deleted); null when fontconfig finds no face.
GdiHandle DefaultGuiFont();

struct FontFace {
  std::string file;
  int index = 0;
  int pixelSize = 0;
};
// The face file and size a font draws with (empty for anything but a font).
FontFace DescribeFont(GdiHandle font);

// Each answers the previous value.
ColorRef SetDCTextColor(DeviceContext dc, ColorRef color);
ColorRef SetDCBackColor(DeviceContext dc, ColorRef color);
int SetDCBackMode(DeviceContext dc, int mode);

struct TextExtent {
  int width = 0, height = 0;
};
// The advance of the text and the font's height (ascent + descent), with the selected font or,
// without one, the default GUI font.
TextExtent MeasureText(DeviceContext dc, std::string_view text);

// Writes one line with the top of its cell at (x, y), through the clip; false without a bitmap or
// font.
bool OutputText(DeviceContext dc, int x, int y, std::string_view text);

// Writes text in the rectangle, clipped to it: lines break at line feeds (unless single-line) and,
// with kTextWordBreak, at spaces so that each fits the width (a longer word keeps its own line).
// Unless kTextNoPrefix, "&&" shows "&" and a single "&" is dropped (the mnemonic is not
// underlined). With kTextCalcRect nothing is drawn and the rectangle's right and bottom become the
// text's extent. Answers the height of the text, 0 on failure.
int DrawFormattedText(DeviceContext dc, std::string_view text, WindowRect* rect, unsigned format);
