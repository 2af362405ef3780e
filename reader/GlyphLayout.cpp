/*
 * Lays the glyphs of a text object out into phrase fragments. Horizontal layout moves a pen in em
 * units across each string and gathers glyphs into runs. A run is cut when the character class
 * changes, the pen goes back or jumps a gap, or small capitals switch size. Each run, and each
 * synthetic space, goes to RunEmitter, which maps the em box through the font size, the text and
 * page matrices and an optional form matrix into EmitTextFragment. Vertical layout emits one box
 * per glyph of a composite font, and the remaining functions classify characters and transform
 * boxes.
 */
#include "reader/GlyphLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "model/Phrase.h"
#include "platform/hostapi/Base.h"
#include "reader/PageReaderState.h"
#include "reader/PhraseEmission.h"

namespace {

constexpr std::uint16_t kSpace = 0x20;

float F(Fixed value) { return static_cast<float>(FixedToDouble(value)); }

Fixed ToFixed(double value) {
  // The value is rounded to the nearest 16.16 step and saturated, and a NaN fails the first test
  // and becomes the minimum. Example: 1.5 gives 98304.
  const double scaled = value * 65536 + 0.5;
  if (!(scaled > std::numeric_limits<Fixed>::min())) return std::numeric_limits<Fixed>::min();
  if (scaled >= std::numeric_limits<Fixed>::max()) return std::numeric_limits<Fixed>::max();
  return static_cast<Fixed>(scaled);
}

// Replaces degenerate extents (no height, or upside down) by an em box around the baseline.
void NominalIfDegenerate(float& top, float& bottom) {
  // The test is written as !(top > bottom) so that a NaN extent is replaced too.
  if (!(top > bottom)) {
    top = 0.75f;
    bottom = -0.25f;
  }
}

bool IsComposite(const FontCacheEntry& entry) {
  return CallHost<base::StringFromAtom>(entry.subtype) == std::string("Type0");
}

// Vertical extents in em above the baseline: the phrase box (1) and the font box (2).
struct Extents {
  float top1, bottom1, top2, bottom2;
};

Extents VerticalExtents(const FontCacheEntry& entry) {
  const FontMetrics& m = entry.metrics;
  Extents x{};
  if (entry.isType3) {
    // Type3 glyph space is mapped through the font matrix, with the box's bottom raised to the
    // baseline, and both extents use the result.
    FixedRect box = m.fontBox;
    box.bottom = 0;
    FixedRect t{};
    CallHost<acrosupport::TransformRect>(&t, &entry.type3Matrix, &box);
    x = Extents{F(t.top), F(t.bottom), F(t.top), F(t.bottom)};
  } else {
    if ((m.flags & kFontSymbolic) != 0) {
      x.top1 = F(m.fontBox.top) * 0.001f;
      // Among symbolic fonts, only Symbol and ZapfDingbats reach below the baseline; the others
      // sit on it.
      x.bottom1 = entry.isSymbol || entry.isZapfDingbats ? F(m.fontBox.bottom) * 0.001f : 0;
    } else {
      // Example: ascent 718, cap height 718 and leading 0 give a top of 0.718 em. A difference of
      // 0 falls back to the rounded font box top.
      const auto h = static_cast<std::int16_t>(std::max(m.ascent, m.capHeight) - m.leading);
      x.top1 = (h != 0 ? h : std::floor(F(m.fontBox.top) + 0.5f)) * 0.001f;
    }
    x.top2 = F(m.fontBox.top) * 0.001f;
    x.bottom2 = F(m.fontBox.bottom) * 0.001f;
  }
  NominalIfDegenerate(x.top1, x.bottom1);
  NominalIfDegenerate(x.top2, x.bottom2);
  return x;
}

// Glyph scale: em per glyph unit.
float GlyphScale(const FontCacheEntry& entry) {
  if (!entry.isType3) return 0.001f;
  const FixedPoint one{kFixedOne, kFixedOne};
  const FixedPoint zero{0, 0};
  FixedPoint a{};
  FixedPoint b{};
  // Subtracting the image of (0, 0) removes the translation, so a font matrix that scales by 0.001
  // yields 0.001, the same as non-Type3 fonts.
  CallHost<acrosupport::TransformPoint>(&a, &entry.type3Matrix, &one);
  CallHost<acrosupport::TransformPoint>(&b, &entry.type3Matrix, &zero);
  return static_cast<float>(FixedToDouble(a.h) - FixedToDouble(b.h));  // both may be saturated
}

// Emits the runs of one text object; its page matrix is made once for all of them.
class RunEmitter {
 public:
  RunEmitter(TextObjectInfo& info, PageReaderState& state)
      : info_(info), state_(state), s_{info.text.fontSize, 0, 0, info.text.fontSize, 0, 0} {
    CallHost<acrosupport::ConcatMatrix>(&page_, &info.graphics.ctm, &info.text.textMatrix);
    // The look is taken once per text object, so every run emitted shares it.
    info.look = LookOfTextObject(info, state.formMatrix);
  }

  // Emits the em box {a, top, b, bottom} of the 0-terminated text in page space.
  void Emit(float a, float b, const Extents& x, const std::uint16_t* text, std::int32_t type) {
    FixedRect phrase{};
    FixedRect font{};
    // The phrase box and the font box share the horizontal span and differ only vertically.
    TransformBox(phrase, FixedRect{ToFixed(a), ToFixed(x.top1), ToFixed(b), ToFixed(x.bottom1)}, s_,
                 page_, state_.formMatrix);
    TransformBox(font, FixedRect{ToFixed(a), ToFixed(x.top2), ToFixed(b), ToFixed(x.bottom2)}, s_,
                 page_, state_.formMatrix);
    EmitTextFragment(phrase, font, text, type, info_, state_);
  }
  void EmitBox(const FixedRect& em, const std::uint16_t* text, std::int32_t type) {
    FixedRect box{};
    TransformBox(box, em, s_, page_, state_.formMatrix);
    EmitTextFragment(box, box, text, type, info_, state_);
  }
  const FixedMatrix& Size() const { return s_; }

 private:
  TextObjectInfo& info_;
  PageReaderState& state_;
  FixedMatrix s_;
  FixedMatrix page_{};
};

// The glyphs of the run being built, in a fixed buffer.
class Run {
 public:
  // units_ has one slot more than kMaxRunUnits so that Take can always write the terminator.
  bool Full() const { return length_ == kMaxRunUnits; }
  void Append(std::uint16_t unit) { units_[length_++] = unit; }
  // The 0-terminated text; empties the run.
  const std::uint16_t* Take() {
    // The returned pointer stays valid only until the next Append overwrites the buffer.
    units_[length_] = 0;
    length_ = 0;
    return units_.data();
  }

 private:
  std::array<std::uint16_t, kMaxRunUnits + 1> units_{};
  int length_ = 0;
};

// Spacing in text units becomes em, and a zero font size yields 0.
float EmPerUnit(Fixed value, Fixed fontSize) { return fontSize == 0 ? 0 : F(value) / F(fontSize); }

}  // namespace

namespace {

// The horizontal layout of one text object: the pen, the run being built and its bounds, in em.
class HorizontalLayout {
 public:
  HorizontalLayout(TextObjectInfo& info, PageReaderState& state)
      : info_(info), entry_(*info.font), emitter_(info, state), extents_(VerticalExtents(entry_)) {
    const TextState& ts = info.text;
    FixedMatrix n{};
    // The inverse of the size, text and CTM matrices maps the object's box back into em, which
    // places the starting pen.
    CallHost<acrosupport::ConcatMatrix>(&n, &ts.textMatrix, &emitter_.Size());
    CallHost<acrosupport::ConcatMatrix>(&n, &info.graphics.ctm, &n);
    CallHost<acrosupport::InvertMatrix>(&n, &n);
    FixedRect em{};
    CallHost<acrosupport::TransformRect>(&em, &n, &info.box);
    g_ = GlyphScale(entry_);
    // The pen starts at the box's left edge minus the font box's left edge in em, and a start
    // below a quarter em is taken as 0.
    x_ = std::min(F(em.left), F(em.right)) - F(entry_.metrics.fontBox.left) * g_;
    if (x_ < 0.25f) x_ = 0;
    runStart_ = runEnd_ = anchor_ = x_;
    tc_ = EmPerUnit(ts.charSpacing, ts.fontSize);
    tw_ = EmPerUnit(ts.wordSpacing, ts.fontSize);
    th_ = F(ts.horizontalScale);
    // Example: space width 250, scale 1 and g 0.001 give sa 0.25, and an average width of 500
    // gives quarter 0.125.
    sa_ = entry_.spaceWidth * th_ * g_;
    quarter_ = entry_.metrics.avgWidth * th_ * g_ * 0.25f;
    // Text that carries its own spaces uses a space width as its gap limit, and other text a
    // quarter of the average width. TestGap ends a run at the smaller of quarter and this limit.
    gapLimit_ = info.hasSpaces ? sa_ : quarter_;
    full_ = info.size;
    small_ = static_cast<Fixed>(0.85 * info.size);
    cjkFont_ = IsComposite(entry_) || entry_.hasToUnicode != 0;
  }

  void Move(float delta) {
    // prev_ collects the spacing since the last glyph, so a string's adjustment counts when
    // deciding whether a space is swallowed.
    x_ += delta;
    prev_ += delta;
  }

  void Glyph(std::uint16_t u, std::uint16_t raw, float w0) {
    TestGap();
    // A glyph of width 0 advances by the average width. Example: w0 500, scale 1, g 0.001 and char
    // spacing 0.02 move the pen by 0.52.
    const float adv = (w0 != 0 ? w0 : entry_.metrics.avgWidth) * th_ * g_;
    bool cut = false;
    const std::int32_t candidate = Classify(u, raw, adv, cut);
    // Every CJK glyph, a small-caps size change, a raw space that must cut and any change of class
    // each end the run here.
    if (candidate != t_ || t_ == kRunCJK || breakFlag_ || cut) CutAtPen();
    if (u != 0) {
      if (run_.Full()) CutAtPen();  // a run longer than its buffer goes on in a new run
      run_.Append(u);
      runEnd_ = x_ + adv;
    }
    x_ += adv + tc_;
    prev_ = tc_;
    // Word spacing follows the raw space code and any swallowed space.
    if (u == 0 || raw == kSpace) {
      x_ += tw_;
      prev_ = tw_ + tc_;
    }
    t_ = candidate;
  }

  void Finish() { Emit(runStart_, runEnd_); }

 private:
  void Emit(float a, float b) { emitter_.Emit(a, b, extents_, run_.Take(), t_); }
  void CutAtPen() {
    // The cut run ends at the pen, so it also covers the spacing after its last glyph.
    Emit(runStart_, x_);
    runStart_ = x_;
  }

  // A pen moved back starts a new run; a gap ends the run, with a synthetic space for a font that
  // does not show its own.
  void TestGap() {
    // The anchor is where the current stretch began; a pen behind it has moved back.
    if (x_ < anchor_) {
      Emit(runStart_, runEnd_);
      runStart_ = runEnd_ = anchor_ = x_;
    } else if (x_ - runEnd_ >= std::min(quarter_, gapLimit_)) {
      Emit(runStart_, runEnd_);
      if (!info_.hasSpaces && t_ != kRunCJK) {
        const std::uint16_t space[2] = {kSpace, 0};
        // Example: run end 1.0, pen 1.3, sa 0.25 and gap limit 0.125 leave 0.05 over a space,
        // under the limit, so the space spans 1.0..1.3. With the pen at 2.0, it spans only
        // 1.0..1.25.
        emitter_.Emit(runEnd_, x_ - (runEnd_ + sa_) < gapLimit_ ? x_ : runEnd_ + sa_, extents_,
                      space, TYPE_SPACE);
      }
      runStart_ = runEnd_ = x_;
    } else {
      // A gap below the threshold is absorbed into the run.
      runEnd_ = x_;
    }
  }

  // The run type the glyph asks for; a space swallowed by negative spacing becomes 0 and keeps the
  // run's type. Sets cut when a raw space must end the run whatever the type.
  std::int32_t Classify(std::uint16_t& u, std::uint16_t raw, float adv, bool& cut) {
    // Example: an advance of 0.25 with word plus char spacing of -0.2 leaves 0.05, under half the
    // advance, so the space is swallowed.
    auto swallowed = [&] { return adv + tw_ + tc_ < 0.5f * adv || adv + prev_ < 0.5f * adv; };
    std::int32_t candidate = CharacterClass(u);
    if (candidate == TYPE_SPACE && swallowed()) {
      u = 0;
      candidate = t_;
    } else if (candidate == TYPE_TEXT) {
      breakFlag_ = false;
      if (cjkFont_) {
        if (IsCJKChar(u)) candidate = kRunCJK;
      } else if (entry_.smallCaps != 0) {
        SwitchSmallCapitals(IsLowerLatin1(u));
      }
    }
    // Raw code 32 is tested whatever character it maps to. Outside a space run it is either
    // swallowed or cuts the run.
    if (t_ != TYPE_SPACE && raw == kSpace) {
      if (swallowed()) {
        u = 0;
        candidate = t_;
      } else {
        cut = true;
      }
    }
    return candidate;
  }

  // Lower-case letters are set small, others full size; each change cuts the run, and info.size is
  // the size of the run being emitted.
  void SwitchSmallCapitals(bool lower) {
    if (lower) {
      // info.size is set for the run about to be cut, which Glyph emits after Classify. The first
      // lower-case letter cuts a full-size run, and the first other letter after lower case cuts a
      // small one.
      if (fullSize_) {
        fullSize_ = false;
        info_.size = full_;
        breakFlag_ = true;
      } else {
        info_.size = small_;
      }
    } else if (fullSize_) {
      info_.size = full_;
    } else {
      info_.size = small_;
      breakFlag_ = true;
      fullSize_ = true;
    }
  }

  TextObjectInfo& info_;
  const FontCacheEntry& entry_;
  RunEmitter emitter_;
  Extents extents_;
  Run run_;
  float g_, tc_, tw_, th_, sa_, quarter_, gapLimit_;
  Fixed full_, small_;
  bool cjkFont_;
  float x_ = 0, runStart_ = 0, runEnd_ = 0, anchor_ = 0, prev_ = 0;
  std::int32_t t_ = TYPE_TEXT;
  bool fullSize_ = true;
  bool breakFlag_ = false;
};

}  // namespace

void LayOutHorizontalText(TextObjectInfo& info, PageReaderState& state) {
  HorizontalLayout layout(info, state);
  for (std::size_t i = 0; i < info.texts.size(); ++i) {
    layout.Move(F(info.deltas[i]));
    const std::vector<std::uint16_t>& text = info.texts[i];
    // A string counts at most kMaxRunUnits glyphs. A missing raw code becomes 0, and missing
    // metrics become a width of 0, which Glyph replaces by the average width.
    const std::size_t count = std::min<std::size_t>(TextLength(text), kMaxRunUnits);
    for (std::size_t k = 0; k < count; ++k) {
      const std::uint16_t raw = k < info.rawCodes[i].size() ? info.rawCodes[i][k] : 0;
      layout.Glyph(text[k], raw, k < info.metrics[i].size() ? info.metrics[i][k].w0 : 0);
    }
  }
  layout.Finish();
}

void LayOutVerticalText(TextObjectInfo& info, PageReaderState& state) {
  const FontCacheEntry& entry = *info.font;
  // Only composite fonts without ToUnicode are laid out vertically; for other fonts nothing is
  // emitted here.
  if (!IsComposite(entry) || entry.hasToUnicode != 0) return;
  RunEmitter emitter(info, state);
  const float tc = EmPerUnit(info.text.charSpacing, info.text.fontSize);
  const float tw = EmPerUnit(info.text.wordSpacing, info.text.fontSize);
  const FixedRect& box = entry.metrics.fontBox;
  float left = F(box.left), right = F(box.right), top = F(box.top), bottom = F(box.bottom);
  // An empty or inverted font box falls back to 0..1000 across and 750 down to -250.
  if (!(right > left)) {
    left = 0;
    right = 1000;
  }
  if (!(top > bottom)) {
    top = 750;
    bottom = -250;
  }
  float x = 0, y = 0;
  for (std::size_t i = 0; i < info.texts.size(); ++i) {
    y += F(info.deltas[i]);  // before its string, as in horizontal layout
    const std::vector<std::uint16_t>& text = info.texts[i];
    const std::size_t count = std::min<std::size_t>(TextLength(text), kMaxRunUnits);
    for (std::size_t k = 0; k < count; ++k) {
      const CIDMetrics r = k < info.metrics[i].size() ? info.metrics[i][k] : CIDMetrics{};
      // Missing vertical metrics default to the box height for the advance, and to the box's
      // horizontal middle and its top for the position vector.
      const float w1y = (r.w1y != 0 ? r.w1y : top - bottom) * 0.001f;
      const float vx = (r.vx != 0 ? r.vx : (right - left) / 2) * 0.001f;
      const float vy = (r.vy != 0 ? r.vy : top) * 0.001f;
      // Example: a box 0..1000 by -250..750, no metrics and pen y 0 give origin (-0.5, -0.75), a
      // glyph box x -0.5..0.5 and y 0..-1.0, and a next pen y of -1.0. The pen's x never moves.
      const float ox = x - vx, oy = y - vy;
      const std::uint16_t u = text[k];
      std::int32_t type = CharacterClass(u);
      if (type == TYPE_TEXT && IsCJKChar(u)) type = kRunCJK;
      const std::uint16_t unit[2] = {u, 0};
      emitter.EmitBox(FixedRect{ToFixed(ox + left * 0.001f), ToFixed(oy + top * 0.001f),
                                ToFixed(ox + right * 0.001f), ToFixed(oy + bottom * 0.001f)},
                      unit, type);
      y = oy + vy - w1y + tc + (type == TYPE_SPACE ? tw : 0);
    }
  }
}

void TransformBox(FixedRect& out, const FixedRect& box, const FixedMatrix& s,
                  const FixedMatrix& page, const FixedMatrix* form) {
  FixedRect sized{};
  CallHost<acrosupport::TransformRect>(&sized, &s, &box);
  TransformBoxByMatrix(out, page, sized);
  // The box is sized by s, mapped to the page and then mapped through the form matrix when there
  // is one.
  if (form != nullptr) TransformBoxByMatrix(out, *form, out);
}

void TransformBoxByMatrix(FixedRect& out, const FixedMatrix& m, const FixedRect& box) {
  const FixedPoint corners[4] = {
      {box.left, box.top}, {box.right, box.bottom}, {box.left, box.bottom}, {box.right, box.top}};
  // A matrix that keeps the axes parallel, or turns them by a quarter, takes two opposite corners
  // to opposite corners of the image: those two span it exactly.
  const bool rectilinear = (m.b == 0 && m.c == 0) || (m.a == 0 && m.d == 0);
  // Any other matrix needs all four corners, since any of them may be extreme.
  const int count = rectilinear ? 2 : 4;
  FixedRect result{};
  for (int i = 0; i < count; ++i) {
    FixedPoint p{};
    CallHost<acrosupport::TransformPoint>(&p, &m, &corners[i]);
    if (i == 0) {
      result = FixedRect{p.h, p.v, p.h, p.v};
      continue;
    }
    result = FixedRect{std::min(result.left, p.h), std::max(result.top, p.v),
                       std::max(result.right, p.h), std::min(result.bottom, p.v)};
  }
  out = result;
}

int FixedSign(std::int32_t value) { return (value > 0) - (value < 0); }

std::int32_t CharacterClass(std::uint16_t u) {
  // U+3000 counts as a space here even though IsCJKChar accepts it, so layout never puts it in a
  // CJK run.
  if (u == 0x20 || u == 0xA0 || (u >= 0x2002 && u <= 0x200A) || u == 0x3000) return TYPE_SPACE;
  if (u == 0x2D || u == 0xAD || (u >= 0x2010 && u <= 0x2014) || u == 0x2212 || u == 0xFE58 ||
      u == 0xFE63 || u == 0xFF0D) {
    return TYPE_DASH;
  }
  if (u == 0x2E || (u >= 0x2024 && u <= 0x2026) || u == 0xFE52 || u == 0xFF0E) return TYPE_DOT;
  if (u == 0x5F || u == 0xFE33 || u == 0xFE34 || (u >= 0xFE4D && u <= 0xFE4F) || u == 0xFF3F) {
    return TYPE_UNDERSCORE;
  }
  return TYPE_TEXT;
}

bool IsCJKChar(std::uint16_t u) {
  return (u >= 0x3000 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) ||
         (u >= 0xFF60 && u <= 0xFFEF);
}

// This range lies within IsCJKChar's.
bool IsVerticalFormChar(std::uint16_t u) { return u >= 0xFE30 && u <= 0xFE4F; }

bool ContainsCJK(const std::uint16_t* text) {
  // The text must be 0-terminated.
  for (; *text != 0; ++text) {
    if (IsCJKChar(*text)) return true;
  }
  return false;
}

bool ContainsVerticalForm(const std::uint16_t* text) {
  for (; *text != 0; ++text) {
    if (IsVerticalFormChar(*text)) return true;
  }
  return false;
}

bool IsLowerLatin1(std::uint16_t u) {
  return (u >= 0x61 && u <= 0x7A) || (u >= 0xE0 && u <= 0xF6) || (u >= 0xF8 && u <= 0xFE);
}

void UpperCaseLatin1(std::uint16_t* text) {
  for (; *text != 0; ++text) {
    // Subtracting 32 maps each letter IsLowerLatin1 accepts onto its capital, for example 0x61 to
    // 0x41 and 0xE0 to 0xC0.
    if (IsLowerLatin1(*text)) *text = static_cast<std::uint16_t>(*text - 32);
  }
}
