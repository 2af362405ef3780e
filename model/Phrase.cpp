#include "model/Phrase.h"

// A page pools thousands of phrases, each in a slot of its size rounded up to 16 bytes: growing
// past 128 should be a choice, not an accident.
static_assert(sizeof(CPhrase) <= 128);

CPhrase::CPhrase(float scale, float rotation, ColorRef textColor, ColorRef backColor,
                 const WCHAR* text, int type, std::uint32_t flags, CFontStyle* style, float size,
                 const CFloatRect& box, int id)
    : CLayoutElement(box, id),
      Rotation(rotation),
      TextColor(textColor),
      Text(text),
      Type(type),
      Flags(flags),
      Style(style),
      Size(size),
      BackColor(backColor),
      Scale(scale) {}

CPhrase::CPhrase(const CPhrase& other) : CLayoutElement() { CopyFrom(other); }

void CPhrase::CopyFrom(const CPhrase& other) {
  Rotation = other.Rotation;
  TextColor = other.TextColor;
  Text = other.Text;
  Type = other.Type;
  Flags = other.Flags;
  Style = other.Style;
  Size = other.Size;
  BackColor = other.BackColor;
  Scale = other.Scale;
  CLayoutElement::CopyFrom(other);
}

namespace {

const char* TypeKeyword(int type) {
  switch (type) {
    case TYPE_TEXT: return "TYPE_TEXT,";
    case TYPE_SPACE: return "TYPE_SPACE,";
    case TYPE_DOT: return "TYPE_DOT,";
    case TYPE_DASH: return "TYPE_DASH,";
    case TYPE_UNDERSCORE: return "TYPE_UNDERSCORE,";
    default: return "UNKNOWN,";
  }
}

}  // namespace

void CPhrase::Dump(FILE* stream) const {
  // Colours print as signed 32-bit numbers, as the 32-bit build's "%ld" does.
  std::fprintf(stream, "\t\tPHRASE:[%d,%4.2f,%4.2f,%4.2f,%4.2f,%4.2f,%4.2f,%d,%d,", Id, Box.left,
               Box.top, Box.right, Box.bottom, Scale, Rotation,
               static_cast<std::int32_t>(TextColor), static_cast<std::int32_t>(BackColor));
  std::fprintf(stream, "\"%s\",", Text.GetEscapedString());
  std::fputs(TypeKeyword(Type), stream);
  std::fprintf(stream, "%d,", static_cast<std::int32_t>(Flags));
  std::fprintf(stream, "%d,%4.2f];\n", Style != nullptr ? Style->Id : -1, Size);
}
