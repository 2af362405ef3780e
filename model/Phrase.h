// A run of text drawn with one font, size and colour. Copies share the page container's font style.
#pragma once

#include <cstdint>

#include "model/FontStyle.h"
#include "model/LayoutElement.h"
#include "model/WideString.h"

enum PhraseType { TYPE_TEXT = 1, TYPE_SPACE = 2, TYPE_DOT = 3, TYPE_DASH = 4, TYPE_UNDERSCORE = 5 };

enum PhraseFlags : std::uint32_t {
  PHRASE_FRACTION = 0x01,     // numerator, slash and denominator joined into one run
  PHRASE_SUPERSCRIPT = 0x02,  // a raised run joined to its neighbour
  PHRASE_VERTICAL = 0x20,
  PHRASE_CJK = 0x40,
};

// Colours are 0x00BBGGRR.
using ColorRef = std::uint32_t;
constexpr ColorRef kNoColor = 0xFFFFFF;         // no background or shading
constexpr ColorRef kUnknownColor = 0x80000000;  // a colour that could not be determined

class CPhrase : public CLayoutElement {
 public:
  CPhrase(float scale, float rotation, ColorRef textColor, ColorRef backColor, const WCHAR* text,
          int type, std::uint32_t flags, CFontStyle* style, float size, const CFloatRect& box,
          int id);
  CPhrase(const CPhrase& other);
  CPhrase& operator=(const CPhrase&) = delete;

  void CopyFrom(const CPhrase& other);
  int GetType() const override { return ELEMENT_PHRASE; }
  void Dump(FILE* stream) const override;

  float Rotation;
  ColorRef TextColor;
  CWideString Text;
  int Type;
  std::uint32_t Flags;
  CFontStyle* Style;  // owned by the page container
  float Size;
  ColorRef BackColor;
  float Scale;
};
