#include "reader/PhraseEmission.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "model/PageContainer.h"
#include "model/PageReading.h"
#include "model/Phrase.h"
#include "model/WStr.h"
#include "platform/hostapi/AcroSupport.h"
#include "platform/hostapi/Base.h"
#include "platform/hostapi/PDModel.h"
#include "reader/Colors.h"
#include "reader/GlyphLayout.h"
#include "reader/GraphicRect.h"
#include "reader/PageReaderState.h"
#include "reader/SimpleFontDecoding.h"

namespace {

constexpr ColorRef kBlack = 0;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr float kSmallCapsFactor = 0.85f;

CFloatRect FloatBox(const FixedRect& r) {
  return CFloatRect(
      static_cast<float>(FixedToDouble(r.left)), static_cast<float>(FixedToDouble(r.top)),
      static_cast<float>(FixedToDouble(r.right)), static_cast<float>(FixedToDouble(r.bottom)));
}

// Whether a and b share no area: then neither covers any fraction of the other.
bool Apart(const CFloatRect& a, const CFloatRect& b) {
  return a.left >= b.right || b.left >= a.right || a.bottom >= b.top || b.bottom >= a.top;
}

// Marks earlier phrases the run paints over; answers whether the run repeats one in the same
// colour. cells is scratch space the caller lends.
bool MarkOverprinted(CCellGrid* grid, const CFloatRect& r, const WCHAR* text, ColorRef color,
                     std::vector<CGridCell*>& cells) {
  if (grid == nullptr) return false;
  grid->FindCells(r, cells);
  bool duplicate = false;
  for (CGridCell* cell : cells) {
    for (ItemPosition at = cell->Elements.GetHeadPosition(); at != nullptr;) {
      const ItemPosition here = at;
      auto* e = static_cast<CPhrase*>(cell->Elements.GetNext(at));
      // A run once hidden or invisible is never looked at again: it leaves the cell, so that text
      // printed over and over in one place costs no more each time.
      if (e->Mark != MARK_NORMAL) {
        cell->Elements.RemoveAt(here);
        continue;
      }
      if (Apart(r, e->Box)) continue;
      const bool equal = WStrCmp(e->Text.GetString(), text) == 0;
      // A short run inside a longer word (an accent, a highlighted letter) must cover it to replace
      // it.
      const bool covers = r.CoversFraction(e->Box, 0.66f);
      if (!covers && !(e->Box.CoversFraction(r, 0.66f) && equal)) continue;
      if (!equal && e->Type != TYPE_SPACE && WStrStr(e->Text.GetString(), text) == nullptr)
        continue;
      e->Mark = MARK_HIDDEN;
      if (e->TextColor == color && (e->Type != TYPE_SPACE || equal)) duplicate = true;
    }
  }
  return duplicate;
}

// The colour beneath the run; c may be settled here when it was undetermined.
ColorRef ColorBeneath(CItemList& graphicRects, const CFloatRect& r, ColorRef& c) {
  ColorRef b = kWhite;
  for (ItemPosition at = graphicRects.GetTailPosition(); at != nullptr;) {
    const auto* g = static_cast<CGraphicRect*>(graphicRects.GetPrev(at));
    if (!g->Rect.CoversFraction(r, 0.5f)) continue;
    b = g->Color;
    if (b == kUnknownColor) {
      if (c == kUnknownColor) {
        b = kWhite;
        c = kBlack;
      } else {
        b = ColorRefLuminance(c) > 0.9f ? kBlack : kWhite;
      }
    } else if (c == kUnknownColor) {
      c = ColorRefLuminance(b) < 0.1f ? kWhite : kBlack;
    }
    break;
  }
  return b;
}

double ColorDistance(ColorRef c, ColorRef b) {
  double sum = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double d =
        static_cast<double>(c >> shift & 0xFF) - static_cast<double>(b >> shift & 0xFF);
    sum += d * d;
  }
  return std::sqrt(sum);
}

FixedMatrix OrientationMatrix(const TextObjectInfo& info, const FixedMatrix* formMatrix) {
  FixedMatrix m = info.text.textMatrix;
  if (info.font->isType3)
    CallHost<acrosupport::ConcatMatrix>(&m, &info.font->type3Matrix, &info.text.textMatrix);
  FixedMatrix out{};
  CallHost<acrosupport::ConcatMatrix>(&out, &m, &info.graphics.ctm);
  if (formMatrix != nullptr) {
    const FixedMatrix page = out;
    CallHost<acrosupport::ConcatMatrix>(&out, &page, formMatrix);
  }
  return out;
}

int FontKindOf(Atom subtype) {
  static const char* const kKinds[] = {"TrueType", "Type1", "Type3", "MMType1", "Type0"};
  for (int k = 0; k < 5; ++k) {
    if (subtype == AtomOf(kKinds[k])) return k + 1;
  }
  return FONT_UNKNOWN;
}

// Precedence: Symbol, then ZapfDingbats, then Euro fonts, then the composite CMap, then ToUnicode.
int ScriptIndexOf(const FontCacheEntry& entry, const FontNameStyle& name, const WCHAR* text,
                  unsigned& flags) {
  const bool euro = name.euro;
  const int kind = name.kind;
  const auto* units = reinterpret_cast<const std::uint16_t*>(text);
  if (entry.hasToUnicode || entry.isSymbol || entry.isZapfDingbats || euro) {
    flags |= STYLE_SCRIPT_CODE_PAGE;
    if (entry.isSymbol) return 2;
    if (entry.isZapfDingbats) return 3;
    if (euro) return 1;
  }
  if (kind == FONT_TYPE0) {
    const int code = entry.cmapCode;
    return code < 0 ? 0 : code <= 25 ? 14 : code <= 35 ? 16 : code <= 43 ? 15 : code <= 53 ? 17 : 0;
  }
  if (entry.hasToUnicode) {
    if (!ContainsCJK(units)) return 1;
    if (ContainsVerticalForm(units)) flags |= STYLE_VERTICAL;
    return 14;
  }
  return !entry.hasDifferences && (entry.metrics.flags & kFontSymbolic) != 0 ? 0 : 1;
}

// Reads bold and italic from the name and cuts a style suffix ("Arial,Bold" becomes "Arial,").
void ReadNameStyle(FontNameStyle& n) {
  n.pdfName = n.baseName;
  CWideString lower = n.pdfName;
  lower.MakeLower();
  n.flags = 0;
  if (lower.Find("bold") >= 0 || lower.Find("black") >= 0) n.flags |= STYLE_BOLD;
  n.cjkBold = lower.Find("w5") >= 0 || lower.Find("w4") >= 0 || lower.Find("bbb") >= 0;
  if (lower.Find("italic") >= 0 || lower.Find("oblique") >= 0) n.flags |= STYLE_ITALIC;
  if (lower.Find(',') < 0) return;
  const int length = lower.GetLength();
  const struct {
    const char* suffix;
    int length;
  } kSuffixes[] = {{",bolditalic", 11}, {",bold", 5}, {",italic", 7}};
  for (const auto& cut : kSuffixes) {
    if (length >= cut.length &&
        CWideString(lower.GetString() + length - cut.length) == cut.suffix) {
      n.pdfName = n.pdfName.Left(length - cut.length + 1);
      n.pdfName.TrimRight();
      return;
    }
  }
}

// The entry's name style, made again when a test or a caller changed the name or subtype since.
const FontNameStyle& NameStyleOf(FontCacheEntry& entry) {
  FontNameStyle& n = entry.nameStyle;
  if (n.made && n.subtype == entry.subtype &&
      std::strncmp(n.baseName, entry.baseName, kFontNameSize) == 0) {
    return n;
  }
  std::memcpy(n.baseName, entry.baseName, kFontNameSize);
  n.subtype = entry.subtype;
  n.kind = FontKindOf(entry.subtype);
  n.euro = IsEuroFont(entry);
  ReadNameStyle(n);
  n.made = true;
  return n;
}

struct RunFacts {
  int rotation;
  bool slanted;
  bool duplicate;
  bool lowerSmallCaps;
};

// Fills every field the sharing compares; s is scratch that keeps its buffers from run to run.
void FillFontStyle(const TextObjectInfo& info, const WCHAR* text, const CFloatRect& r,
                   const CFloatRect& r2, const RunFacts& facts, CFontStyle& s) {
  const FontCacheEntry& entry = *info.font;
  const FontMetrics& m = entry.metrics;
  const FontNameStyle& name = NameStyleOf(*info.font);
  s.PdfName = name.pdfName;
  s.FaceName.Empty();
  s.Kind = name.kind;
  s.Flags = 0;
  if (m.flags & kFontItalic) s.Flags |= STYLE_ITALIC;
  if (m.flags & kFontFixedPitch) s.Flags |= STYLE_FIXED_PITCH;
  if (m.flags & kFontSerif) s.Flags |= STYLE_SERIF;
  s.Flags |= (m.flags & kFontSymbolic) ? STYLE_SYMBOLIC : STYLE_SCRIPT_CODE_PAGE;
  const auto* units = reinterpret_cast<const std::uint16_t*>(text);
  if (s.Kind == FONT_TYPE0) {
    s.Flags |= STYLE_SCRIPT_CODE_PAGE;
    if (entry.vertical || ContainsVerticalForm(units)) s.Flags |= STYLE_VERTICAL;
  }
  s.ScriptIndex = ScriptIndexOf(entry, name, text, s.Flags);
  s.Flags |= name.flags;
  if (s.ScriptIndex == 14 && name.cjkBold) s.Flags |= STYLE_BOLD;
  if (m.stemV > 100) s.Flags |= STYLE_BOLD;
  if (facts.slanted) s.Flags |= STYLE_ITALIC;
  if (facts.duplicate) s.Flags |= STYLE_BOLD;
  const FixedRect& box = m.fontBox;
  float height = static_cast<float>(std::fabs(FixedToDouble(box.bottom) - FixedToDouble(box.top)));
  if (!entry.isType3) {
    height = 1000;
  } else if (height == 0) {
    height = 1;  // a Type3 box without height: glyph space is the unit square
  }
  const float scale = 1 / height;
  s.Metric4 = -static_cast<float>(m.italicAngle);
  s.WidthUnit = static_cast<float>(m.avgWidth) * scale;
  s.Metric2 = static_cast<float>(m.maxWidth) * scale;
  const float bottom = static_cast<float>(FixedToDouble(box.bottom));
  const float descent = m.descent == 0 && bottom < 0 ? bottom : static_cast<float>(m.descent);
  s.Metric3 = std::fabs(descent * scale);
  CFloatRect turned = r;
  CFloatRect turned2 = r2;
  // Turning a normal box by 0 could change no more than the sign of a zero, which fabs drops.
  if (facts.rotation != 0) {
    turned.RotateRect(static_cast<float>(-facts.rotation));
    turned2.RotateRect(static_cast<float>(-facts.rotation));
  }
  auto tenths = [](float v) { return static_cast<float>(static_cast<int>(10 * v)) * 0.1f; };
  const float insetFactor = facts.lowerSmallCaps ? kSmallCapsFactor : 1;
  s.TopInset = tenths(std::fabs(turned2.top - turned.top)) * insetFactor;
  s.BottomInset = tenths(std::fabs(turned.bottom - turned2.bottom)) * insetFactor;
}

CFontStyle* ShareFontStyle(const CFontStyle& s, PageReaderState& state) {
  const std::u16string_view name = s.PdfName.GetString();
  auto found = state.stylesByName.find(name);
  if (found == state.stylesByName.end())
    found = state.stylesByName.emplace(std::u16string(name), std::vector<CFontStyle*>()).first;
  std::vector<CFontStyle*>& named = found->second;
  for (CFontStyle* style : named) {
    if (style->IsEqual(s)) return style;
  }
  auto* style = new CFontStyle(s);
  style->Id = state.nextStyleId++;
  state.container->FontStyles.AddTail(style);
  named.push_back(style);
  return style;
}

// The box loses 15 percent on its top side, as seen at the run's rotation.
void LowerSmallCapsBox(CFloatRect& box, float rotation) {
  const int angle = static_cast<int>(rotation + 0.5f) % 360;
  const float dy = 0.15f * box.Height();
  const float dx = 0.15f * box.Width();
  if (angle == 0) box.top -= dy;
  if (angle == 90) box.left += dx;
  if (angle == 180) box.bottom += dy;
  if (angle == 270) box.right -= dx;
}

}  // namespace

std::uint32_t GetTextColor(const TextObjectInfo& info) {
  Fixed fill[3];
  Fixed stroke[3];
  if (GetFillRGB(info.graphics, fill) != 0 || GetStrokeRGB(info.graphics, stroke) != 0)
    return kUnknownColor;
  switch (info.text.renderMode) {
    case 0:
    case 4: return FixedRGBToColorRef(fill);
    case 1:
    case 5: return FixedRGBToColorRef(stroke);
    case 2:
    case 3:
    case 6:
      return FixedRGBToColorRef(FixedRGBLuminance(stroke) < FixedRGBLuminance(fill) ? stroke
                                                                                    : fill);
    default: return kWhite;
  }
}

TextObjectLook LookOfTextObject(const TextObjectInfo& info, const FixedMatrix* formMatrix) {
  TextObjectLook look;
  look.color = GetTextColor(info);
  look.rotation = RotationOfMatrix(OrientationMatrix(info, formMatrix), look.slanted);
  return look;
}

int RotationOfMatrix(const FixedMatrix& m, bool& slanted) {
  int sa = FixedSign(m.a), sb = FixedSign(m.b), sc = FixedSign(m.c), sd = FixedSign(m.d);
  if (sa != 0 && sd != 0) {
    sb = sc = 0;
  } else if (sb != 0 && sc != 0) {
    sa = sd = 0;
  }
  int rotation = 0;
  if (sa == 1 && sb == 0 && sc == 0 && sd == 1) rotation = 0;
  else if (sa == 0 && sb == 1 && sc == -1 && sd == 0) rotation = 90;
  else if (sa == -1 && sb == 0 && sc == 0 && sd == -1) rotation = 180;
  else if (sa == 0 && sb == -1 && sc == 1 && sd == 0) rotation = 270;
  slanted = rotation % 180 == 0 ? (m.b != 0 || m.c != 0) : (m.a != 0 || m.d != 0);
  return rotation;
}

void EmitTextFragment(const FixedRect& phraseBox, const FixedRect& fontBox,
                      const std::uint16_t* text, std::int32_t type, TextObjectInfo& info,
                      PageReaderState& state) {
  CPageContainer* container = state.container;
  if (container == nullptr || phraseBox.right <= phraseBox.left || text == nullptr || *text == 0 ||
      info.text.renderMode == 7) {
    return;
  }
  const auto* units = reinterpret_cast<const WCHAR*>(text);
  CFloatRect r = FloatBox(phraseBox);
  const CFloatRect r2 = FloatBox(fontBox);
  if (!state.clipRect.CoversFraction(r, 0.5f)) return;
  const TextObjectLook& look = info.look;
  ColorRef c = look.color;
  RunFacts facts{};
  facts.duplicate = MarkOverprinted(state.cellGrid.get(), r, units, c, state.runCells);
  ColorRef b = ColorBeneath(state.graphicRects, r, c);
  if (ColorDistance(c, b) < 10) {
    if ((state.readOptions & kReadFaintText) == 0) return;
    b = ColorRefLuminance(c) > 0.9f ? kBlack : kWhite;
  }
  facts.rotation = look.rotation;
  facts.slanted = look.slanted;
  const FontCacheEntry& entry = *info.font;
  // Small capitals: the style's insets and the size are scaled once, when the run is made.
  facts.lowerSmallCaps = !entry.allCaps && entry.smallCaps && IsLowerLatin1(text[0]);
  FillFontStyle(info, units, r, r2, facts, state.runStyle);
  CFontStyle* shared = ShareFontStyle(state.runStyle, state);
  float size = static_cast<float>(FixedToDouble(info.size));
  // The glyph layout already sized the lower-case runs of fonts it reads without ToUnicode.
  if (facts.lowerSmallCaps &&
      (entry.hasToUnicode != 0 || NameStyleOf(*info.font).kind == FONT_TYPE0)) {
    size *= kSmallCapsFactor;
  }
  if (facts.lowerSmallCaps) LowerSmallCapsBox(r, static_cast<float>(facts.rotation));
  auto* phrase =
      new CPhrase(1.0f, static_cast<float>(facts.rotation), c, b, units,
                  type == kRunCJK ? TYPE_TEXT : type, 0, shared, size, r, state.nextPhraseId++);
  if (entry.allCaps || entry.smallCaps) {
    std::vector<std::uint16_t> upper(text, text + WStrLen(units) + 1);
    UpperCaseLatin1(upper.data());
    phrase->Text = reinterpret_cast<const WCHAR*>(upper.data());
  }
  if (shared->Flags & STYLE_VERTICAL) phrase->Flags |= PHRASE_VERTICAL;
  if (type == kRunCJK) phrase->Flags |= PHRASE_CJK;
  if (info.text.renderMode == 3) phrase->Mark = MARK_INVISIBLE;
  if (state.cellGrid != nullptr) {
    // The overprint check found the cells of this box already, unless small capitals shrank it.
    if (facts.lowerSmallCaps) state.cellGrid->FindCells(phrase->Box, state.runCells);
    // A new phrase is in no cell yet.
    for (CGridCell* cell : state.runCells) cell->Elements.AddTail(phrase);
  }
  container->Phrases.AddTail(phrase);
}
