// Glyph layout: the decoded strings of a text object laid out glyph by glyph in em and cut into
// runs, each carried into page space and handed to the phrase emission.
#pragma once

#include <cstdint>

#include "reader/TextObjectInfo.h"

struct PageReaderState;

// Run type of a CJK glyph: the phrase emission makes it a text phrase flagged CJK.
constexpr std::int32_t kRunCJK = -1;
constexpr int kMaxRunUnits = 1024;

// The runs go to the state's container.
void LayOutHorizontalText(TextObjectInfo& info, PageReaderState& state);
void LayOutVerticalText(TextObjectInfo& info, PageReaderState& state);

// Boxes are {left, top, right, bottom}. The box goes through S, then the page matrix (TM times CTM,
// made once per text object), then the form matrix when there is one.
void TransformBox(FixedRect& out, const FixedRect& box, const FixedMatrix& s,
                  const FixedMatrix& page, const FixedMatrix* form);
// The smallest box spanning the four transformed corners.
void TransformBoxByMatrix(FixedRect& out, const FixedMatrix& m, const FixedRect& box);
int FixedSign(std::int32_t value);

// The phrase type of a unit's class: TYPE_SPACE, TYPE_DASH, TYPE_DOT, TYPE_UNDERSCORE or TYPE_TEXT.
std::int32_t CharacterClass(std::uint16_t u);
bool IsCJKChar(std::uint16_t u);
bool IsVerticalFormChar(std::uint16_t u);
bool ContainsCJK(const std::uint16_t* text);
bool ContainsVerticalForm(const std::uint16_t* text);
bool IsLowerLatin1(std::uint16_t u);
void UpperCaseLatin1(std::uint16_t* text);

// Phrase emission: makes the phrase of one run in the state's container. Both boxes are in page
// space; text is 0-terminated. An empty run, or one without width, makes nothing.
void EmitTextFragment(const FixedRect& phraseBox, const FixedRect& fontBox,
                      const std::uint16_t* text, std::int32_t type, TextObjectInfo& info,
                      PageReaderState& state);
