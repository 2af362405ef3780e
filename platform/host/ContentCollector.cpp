// The engine's content processor with our own graphics and text state: it records the objects of a
// content stream and nothing else. Its operator procedures run inside the engine, so they never
// throw (an allocation failure only stops the collection) and make no engine call that can throw
// except under TryEngine; a stop ends the engine's run with the engine's own abort.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/host/ContentObjects.h"
#include "platform/host/FixedMath.h"
#include "platform/host/Host.h"
#include "platform/host/ImageStandIns.h"
#include "platform/host/InlineImages.h"
#include "platform/host/ReadingBound.h"
#include "platform/host/StopFlag.h"

namespace {

// Runs engine calls whose locals are trivial; false when the engine failed.
template <class Body>
bool TryEngine(fz_context* ctx, Body&& body) {
  volatile bool ok = true;
  fz_try(ctx) { body(); }
  fz_catch(ctx) { ok = false; }
  return ok;
}

struct TextParams {
  float charSpacing = 0;
  float wordSpacing = 0;
  float scale = 1;
  float leading = 0;
  float size = 0;
  float rise = 0;
  int render = 0;
  pdf_font_desc* font = nullptr;  // kept by the collector
  pdf_obj* fontDict = nullptr;
  fz_rect glyphBox{};  // the font's box in em
};

struct GraphicsParams {
  fz_matrix ctm = fz_identity;
  float fill[4] = {0, 0, 0, 0};
  float stroke[4] = {0, 0, 0, 0};
  const char* fillSpace = "DeviceGray";
  const char* strokeSpace = "DeviceGray";
  int cap = 0;
  float lineWidth = 1;
  TextParams text;
};

// One element of a text-showing operator: a string, or a TJ adjustment in thousandths of an em.
struct ShowElement {
  const unsigned char* bytes;
  std::size_t length;
  float adjust;
};

FixedRect FixedBox(fz_rect r) {
  return FixedRect{FixedFromDouble(r.x0), FixedFromDouble(r.y1), FixedFromDouble(r.x1),
                   FixedFromDouble(r.y0)};
}

FixedMatrix FixedMatrixOf(fz_matrix m) {
  return FixedMatrix{FixedFromDouble(m.a), FixedFromDouble(m.b), FixedFromDouble(m.c),
                     FixedFromDouble(m.d), FixedFromDouble(m.e), FixedFromDouble(m.f)};
}

class BoxUnion {
 public:
  void Add(fz_rect r) {
    if (!any_) {
      box_ = r;
    } else {
      box_ = fz_rect{std::min(box_.x0, r.x0), std::min(box_.y0, r.y0), std::max(box_.x1, r.x1),
                     std::max(box_.y1, r.y1)};
    }
    any_ = true;
  }
  void Add(fz_point p) { Add(fz_rect{p.x, p.y, p.x, p.y}); }
  fz_rect Box() const { return any_ ? box_ : fz_rect{0, 0, 0, 0}; }

 private:
  bool any_ = false;
  fz_rect box_{};
};

const char* SpaceName(fz_context* ctx, const char* name, fz_colorspace* cs) {
  if (name != nullptr && std::strcmp(name, "Pattern") == 0) return "Pattern";
  if (cs == nullptr) return "";
  switch (fz_colorspace_type(ctx, cs)) {
    case FZ_COLORSPACE_GRAY: return "DeviceGray";
    case FZ_COLORSPACE_RGB:
    case FZ_COLORSPACE_BGR: return "DeviceRGB";
    case FZ_COLORSPACE_CMYK: return "DeviceCMYK";
    case FZ_COLORSPACE_LAB: return "Lab";
    case FZ_COLORSPACE_INDEXED: return "Indexed";
    case FZ_COLORSPACE_SEPARATION: return "Separation";
    default: return "";
  }
}

// The font's box in em; a font without a usable box gets an em box 0.75 above and 0.25 below the
// baseline.
fz_rect GlyphBoxOf(fz_context* ctx, pdf_font_desc* font) {
  fz_rect box = font->font != nullptr ? fz_font_bbox(ctx, font->font) : fz_rect{0, 0, 0, 0};
  const bool usable =
      box.x1 > box.x0 && box.y1 > box.y0 && box.x1 - box.x0 < 100 && box.y1 - box.y0 < 100;
  return usable ? box : fz_rect{0, -0.25f, 1, 0.75f};
}

// What a font makes of its codes, each looked up once: the code and glyph (CID) of each byte when
// all the font's codes are one byte long (a code then never depends on the bytes after it), and the
// horizontal advance of each of its first CIDs.
class KnownGlyphs {
 public:
  explicit KnownGlyphs(pdf_font_desc* font)
      : font_(font), oneByte_(AllCodesOneByte(font->encoding)) {
    codes_.fill(Code{0, kUnknown});
    advances_.fill(kUnknown);
  }

  // Decodes the code at s, before end: its length in bytes, the code and its CID (0 for none).
  int Decode(unsigned char* s, unsigned char* end, unsigned int& code, int& cid) {
    Code& known = codes_[*s];
    if (oneByte_ && known.cid != kUnknown) {
      code = known.code;
      cid = known.cid;
      return 1;
    }
    const int used = std::clamp<int>(pdf_decode_cmap(font_->encoding, s, end, &code), 1,
                                     static_cast<int>(end - s));
    cid = std::max(pdf_lookup_cmap(font_->encoding, code), 0);
    if (oneByte_ && used == 1) known = Code{code, cid};
    return used;
  }

  int Advance(fz_context* ctx, int cid) {
    if (cid >= static_cast<int>(advances_.size())) return pdf_lookup_hmtx(ctx, font_, cid).w;
    int& w = advances_[static_cast<std::size_t>(cid)];
    if (w == kUnknown) w = pdf_lookup_hmtx(ctx, font_, cid).w;
    return w;
  }

 private:
  struct Code {
    unsigned int code;
    int cid;
  };
  // Never a CID; an advance of this value is looked up each time.
  static constexpr int kUnknown = INT_MIN;

  static bool AllCodesOneByte(const pdf_cmap* cmap) {
    return std::all_of(cmap->codespace, cmap->codespace + cmap->codespace_len,
                       [](const auto& range) { return range.n == 1; });
  }

  pdf_font_desc* font_;
  bool oneByte_;
  std::array<Code, 256> codes_;
  std::array<int, 256> advances_;
};

// The boxes of the glyphs of one string: the font box through the render matrix,
// fz_concat(fz_concat( size, scale and rise, text matrix), ctm). Only the text matrix's translation
// moves from glyph to glyph, so the rest is taken once: the translation is worked out in
// fz_concat's own operations and order, and added to the box through the untranslated matrix
// (translated by -0, which changes no float), as fz_transform_rect adds it, last, to each corner.
// Both give the engine's floats exactly.
class GlyphBoxes {
 public:
  GlyphBoxes(const TextParams& t, const fz_matrix& tm, const fz_matrix& ctm)
      : rise_(t.rise),
        ctm_(ctm),
        box_(t.glyphBox),
        m_(fz_concat(fz_concat(fz_matrix{t.size * t.scale, 0, 0, t.size, 0, t.rise}, tm), ctm)),
        untranslated_(fz_transform_rect(box_, fz_matrix{m_.a, m_.b, m_.c, m_.d, -0.0f, -0.0f})) {}

  // The box of the glyph at tm, which differs from the text matrix given first in its translation
  // only.
  fz_rect At(const fz_matrix& tm) { return Through(RenderAt(tm)); }
  // The same with the glyph's origin moved by (dx, dy) in glyph space.
  fz_rect At(const fz_matrix& tm, float dx, float dy) {
    return Through(fz_pre_translate(RenderAt(tm), dx, dy));
  }

 private:
  const fz_matrix& RenderAt(const fz_matrix& tm) {
    const float e = 0.0f * tm.a + rise_ * tm.c + tm.e;
    const float f = 0.0f * tm.b + rise_ * tm.d + tm.f;
    m_.e = e * ctm_.a + f * ctm_.c + ctm_.e;
    m_.f = e * ctm_.b + f * ctm_.d + ctm_.f;
    return m_;
  }
  fz_rect Through(const fz_matrix& m) const {
    // An infinite translation may meet an opposite infinity in a corner: only the engine knows
    // which.
    if (!std::isfinite(m.e) || !std::isfinite(m.f)) return fz_transform_rect(box_, m);
    return fz_rect{untranslated_.x0 + m.e, untranslated_.y0 + m.f, untranslated_.x1 + m.e,
                   untranslated_.y1 + m.f};
  }

  float rise_;
  fz_matrix ctm_;
  fz_rect box_;
  fz_matrix m_;
  fz_rect untranslated_;
};

// Thrown by the collector when the collection grew beyond gCollectedByteBound.
struct BeyondBound {};

class Collector {
 public:
  Collector(fz_context* ctx, pdf_obj* resources, const ImageStandIns& images, LoadedFonts& loaded,
            CollectedContent& out)
      : ctx_(ctx), resources_(resources), images_(images), loaded_(loaded), out_(out) {}
  ~Collector() {
    for (pdf_font_desc* font : fonts_) pdf_drop_font(ctx_, font);
  }
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;

  bool failed = false;    // memory ran out, or the bound was reached: nothing more is collected
  bool tooLarge = false;  // the collection reached its bound
  bool stopped = false;   // the host was told to stop
  bool overdue = false;   // the reading passed its deadline

  fz_context* Context() const { return ctx_; }
  const ImageStandIns& Images() const { return images_; }
  GraphicsParams& State() { return state_; }
  TextParams& Text() { return state_.text; }

  void Push() {
    stack_.push_back(state_);
    AddEvent(ContentEvent::Push, 0);
  }
  void Pop() {
    if (stack_.empty()) return;
    state_ = stack_.back();
    stack_.pop_back();
    AddEvent(ContentEvent::Pop, 0);
  }

  // Path construction and painting.
  void AddSegment(PathSegment::Op op, std::initializer_list<fz_point> points) {
    PathSegment segment{op, {}};
    int i = 0;
    for (fz_point p : points)
      segment.points[i++] = FixedPoint{FixedFromDouble(p.x), FixedFromDouble(p.y)};
    path_.push_back(segment);
    for (fz_point p : points) pathBox_.Add(fz_transform_point(p, state_.ctm));
    if (op == PathSegment::Rect) {
      const fz_point o = *points.begin();
      const fz_point s = *(points.begin() + 1);
      for (fz_point corner : {fz_point{o.x, o.y}, fz_point{o.x + s.x, o.y},
                              fz_point{o.x, o.y + s.y}, fz_point{o.x + s.x, o.y + s.y}}) {
        pathBox_.Add(fz_transform_point(corner, state_.ctm));
      }
    }
  }
  void SetClip(int flag) { clip_ = flag; }
  void Paint(int flags, bool close) {
    if (close && !path_.empty()) path_.push_back(PathSegment{PathSegment::Close, {}});
    flags |= clip_;
    clip_ = 0;
    if (!path_.empty()) {
      HostContentObject& object = NewObject(ContentKind::Path, pathBox_.Box());
      object.first = static_cast<std::uint32_t>(out_.segments.size());
      object.count = static_cast<std::uint32_t>(path_.size());
      object.paint = flags;
      out_.segments.insert(out_.segments.end(), path_.begin(), path_.end());
    }
    path_.clear();
    pathBox_ = BoxUnion{};
  }

  // Text.
  void BeginText() { tm_ = tlm_ = fz_identity; }
  void MoveLine(float tx, float ty) {
    tlm_ = fz_pre_translate(tlm_, tx, ty);
    tm_ = tlm_;
  }
  void SetTextMatrix(fz_matrix m) { tm_ = tlm_ = m; }
  void SetFont(const char* name, pdf_font_desc* font, float size) {
    TextParams& t = state_.text;
    t.size = size;
    t.font = nullptr;
    t.fontDict = nullptr;
    if (font == nullptr) return;
    fonts_.push_back(nullptr);
    fonts_.back() = pdf_keep_font(ctx_, font);
    images_.GiveBackResources(font);
    t.font = font;
    t.glyphBox = GlyphBoxOf(ctx_, font);
    pdf_obj* dict = nullptr;
    TryEngine(ctx_, [&] {
      pdf_obj* found = pdf_dict_gets(ctx_, pdf_dict_get(ctx_, resources_, PDF_NAME(Font)), name);
      dict = pdf_is_dict(ctx_, found) ? pdf_resolve_indirect(ctx_, found) : nullptr;
    });
    loaded_.Note(dict);
    t.fontDict = dict;
  }
  void Show(std::span<const ShowElement> elements);
  std::vector<ShowElement>& ShowScratch() { return showScratch_; }

  // Images and XObjects (an image XObject comes as its stand-in form: op_Do_form).
  void InlineImage() { NewObject(ContentKind::Image, fz_transform_rect(fz_unit_rect, state_.ctm)); }
  void Reference(const char* name, fz_rect box) {
    AddEvent(ContentEvent::Reference, out_.references.size());
    out_.references.push_back(
        ContentReference{name != nullptr ? name : "", FixedMatrixOf(state_.ctm), FixedBox(box)});
    CheckBound();
  }

 private:
  HostContentObject& NewObject(ContentKind kind, fz_rect bounds);
  void AddEvent(ContentEvent::Kind kind, std::size_t index) {
    out_.events.push_back(ContentEvent{kind, static_cast<std::uint32_t>(out_.objects.size()),
                                       static_cast<std::uint32_t>(index)});
    CheckBound();
  }
  // Every growth is checked, the saved states' included: "q" alone adds no object.
  void CheckBound() const {
    if (out_.Bytes() + stack_.size() * sizeof(GraphicsParams) > gCollectedByteBound)
      throw BeyondBound{};
  }
  void ShowGlyphs(const ShowElement& element, GlyphBoxes& boxes, KnownGlyphs& glyphs,
                  BoxUnion& box);

  fz_context* ctx_;
  pdf_obj* resources_;
  const ImageStandIns& images_;
  LoadedFonts& loaded_;
  CollectedContent& out_;
  GraphicsParams state_;
  std::vector<GraphicsParams> stack_;
  std::vector<pdf_font_desc*> fonts_;
  std::vector<PathSegment> path_;
  std::vector<ShowElement> showScratch_;
  std::unordered_map<pdf_font_desc*, KnownGlyphs> glyphs_;  // the fonts are kept in fonts_
  BoxUnion pathBox_;
  int clip_ = 0;
  fz_matrix tm_ = fz_identity;
  fz_matrix tlm_ = fz_identity;
};

// The index of value in states, added unless it equals the last one.
template <class State>
std::uint32_t IndexOf(std::vector<State>& states, const State& value) {
  if (states.empty() || !(states.back() == value)) states.push_back(value);
  return static_cast<std::uint32_t>(states.size() - 1);
}

HostContentObject& Collector::NewObject(ContentKind kind, fz_rect bounds) {
  CollectedGraphics g{};
  g.ctm = FixedMatrixOf(state_.ctm);
  for (int i = 0; i < 4; ++i) {
    g.fillColor[i] = FixedFromDouble(std::clamp(state_.fill[i], 0.0f, 1.0f));
    g.strokeColor[i] = FixedFromDouble(std::clamp(state_.stroke[i], 0.0f, 1.0f));
  }
  g.fillSpace = state_.fillSpace;
  g.strokeSpace = state_.strokeSpace;
  g.lineCap = state_.cap;
  g.lineWidth = FixedFromDouble(state_.lineWidth);
  HostContentObject& added = out_.objects.emplace_back();
  added.kind = kind;
  added.bounds = FixedBox(bounds);
  added.graphics = IndexOf(out_.graphics, g);
  CheckBound();
  return added;
}

// Moves the text matrix over the glyphs of one string, adding their boxes.
void Collector::ShowGlyphs(const ShowElement& element, GlyphBoxes& boxes, KnownGlyphs& glyphs,
                           BoxUnion& box) {
  const TextParams& t = state_.text;
  pdf_font_desc* font = t.font;
  auto* s = const_cast<unsigned char*>(element.bytes);
  unsigned char* end = s + element.length;
  while (s < end) {
    unsigned int code = 0;
    int cid = 0;
    const int used = glyphs.Decode(s, end, code, cid);
    s += used;
    const float spacing = t.charSpacing + (code == 32 && used == 1 ? t.wordSpacing : 0);
    if (font->wmode == 0) {
      box.Add(boxes.At(tm_));
      const int w = glyphs.Advance(ctx_, cid);
      tm_ = fz_pre_translate(tm_, (w * 0.001f * t.size + spacing) * t.scale, 0);
    } else {
      const pdf_vmtx v = pdf_lookup_vmtx(ctx_, font, cid);
      box.Add(boxes.At(tm_, -v.x * 0.001f, -v.y * 0.001f));
      tm_ = fz_pre_translate(tm_, 0, v.w * 0.001f * t.size + spacing);
    }
  }
}

// One text object per showing operator: its strings with the pen moves between them in em, its text
// matrix at the first glyph (after any leading adjustment) with the rise applied.
void Collector::Show(std::span<const ShowElement> elements) {
  const TextParams& t = state_.text;
  if (t.font == nullptr) return;
  const bool vertical = t.font->wmode != 0;
  const std::size_t firstString = out_.strings.size();
  const std::size_t firstByte = out_.bytes.size();
  fz_matrix first = tm_;
  float pending = 0;
  BoxUnion box;
  // Within one operator the text matrix only moves, so its strings share the boxes' matrix.
  GlyphBoxes boxes(t, tm_, state_.ctm);
  KnownGlyphs& glyphs = glyphs_.try_emplace(t.font, t.font).first->second;
  for (const ShowElement& element : elements) {
    const bool shown = out_.strings.size() != firstString;
    if (element.bytes == nullptr) {
      const float em = -element.adjust * 0.001f * (vertical ? 1 : t.scale);
      if (shown) pending += em;
      tm_ =
          vertical ? fz_pre_translate(tm_, 0, em * t.size) : fz_pre_translate(tm_, em * t.size, 0);
      continue;
    }
    if (element.length == 0) continue;
    if (!shown) first = tm_;
    out_.strings.push_back(TextString{static_cast<std::uint32_t>(out_.bytes.size()),
                                      static_cast<std::uint32_t>(element.length),
                                      FixedFromDouble(pending)});
    out_.bytes.insert(out_.bytes.end(), element.bytes, element.bytes + element.length);
    pending = 0;
    ShowGlyphs(element, boxes, glyphs, box);
  }
  const std::size_t count = out_.strings.size() - firstString;
  if (count == 0 || t.fontDict == nullptr) {
    out_.strings.resize(firstString);
    out_.bytes.resize(firstByte);
    return;
  }
  HostContentObject& object = NewObject(ContentKind::Text, box.Box());
  object.first = static_cast<std::uint32_t>(firstString);
  object.count = static_cast<std::uint32_t>(count);
  const FixedMatrix m = FixedMatrixOf(fz_pre_translate(first, 0, t.rise));
  object.text =
      IndexOf(out_.texts, CollectedText{t.fontDict, FixedFromDouble(t.charSpacing),
                                        FixedFromDouble(t.wordSpacing), FixedFromDouble(t.scale),
                                        FixedFromDouble(t.leading), FixedFromDouble(t.rise),
                                        FixedFromDouble(t.size), t.render, m.a, m.b, m.c, m.d});
  object.textH = m.h;
  object.textV = m.v;
}

struct Processor {
  pdf_processor super;
  Collector* collector;
};

template <class Work>
void Run(pdf_processor* proc, Work&& work) {
  Collector& collector = *reinterpret_cast<Processor*>(proc)->collector;
  if (collector.failed) return;
  // Else the engine would go on through the content, loading every font it names. The jump skips
  // no destructor.
  collector.stopped = HostStopRequested();
  collector.overdue = !collector.stopped && ReadingOverdue();
  if (collector.stopped || collector.overdue) {
    collector.failed = true;
    fz_throw(collector.Context(), FZ_ERROR_ABORT, "reading ended");
  }
  try {
    work(collector);
  } catch (const BeyondBound&) {
    collector.failed = collector.tooLarge = true;
  } catch (...) {
    collector.failed = true;
  }
}

#define VESK_OP(op, params, ...) p.op = [] params { Run(proc, [&](Collector& c) { __VA_ARGS__; }); }

void ShowString(Collector& c, const char* bytes, std::size_t length) {
  const ShowElement element{reinterpret_cast<const unsigned char*>(bytes), length, 0};
  c.Show({&element, 1});
}

void NextLine(Collector& c) { c.MoveLine(0, -c.Text().leading); }

void SetComponents(float* target, int n, const float* color) {
  for (int i = 0; i < 4; ++i) target[i] = i < n ? color[i] : 0;
}

void InstallOperators(pdf_processor& p) {
  VESK_OP(op_w, (fz_context*, pdf_processor * proc, float width), c.State().lineWidth = width);
  VESK_OP(op_J, (fz_context*, pdf_processor * proc, int cap), c.State().cap = cap);
  VESK_OP(op_q, (fz_context*, pdf_processor * proc), c.Push());
  VESK_OP(op_Q, (fz_context*, pdf_processor * proc), c.Pop());
  VESK_OP(
      op_cm,
      (fz_context*, pdf_processor * proc, float a, float b, float cc, float d, float e, float f),
      c.State().ctm = fz_concat(fz_matrix{a, b, cc, d, e, f}, c.State().ctm));

  VESK_OP(op_m, (fz_context*, pdf_processor * proc, float x, float y),
          c.AddSegment(PathSegment::Move, {{x, y}}));
  VESK_OP(op_l, (fz_context*, pdf_processor * proc, float x, float y),
          c.AddSegment(PathSegment::Line, {{x, y}}));
  VESK_OP(op_c,
          (fz_context*, pdf_processor * proc, float x1, float y1, float x2, float y2, float x3,
           float y3),
          c.AddSegment(PathSegment::Curve, {{x1, y1}, {x2, y2}, {x3, y3}}));
  VESK_OP(op_v, (fz_context*, pdf_processor * proc, float x2, float y2, float x3, float y3),
          c.AddSegment(PathSegment::CurveFromCurrent, {{x2, y2}, {x3, y3}}));
  VESK_OP(op_y, (fz_context*, pdf_processor * proc, float x1, float y1, float x3, float y3),
          c.AddSegment(PathSegment::CurveToEnd, {{x1, y1}, {x3, y3}}));
  VESK_OP(op_h, (fz_context*, pdf_processor * proc), c.AddSegment(PathSegment::Close, {}));
  VESK_OP(op_re, (fz_context*, pdf_processor * proc, float x, float y, float w, float h),
          c.AddSegment(PathSegment::Rect, {{x, y}, {w, h}}));

  VESK_OP(op_S, (fz_context*, pdf_processor * proc), c.Paint(kPaintStroke, false));
  VESK_OP(op_s, (fz_context*, pdf_processor * proc), c.Paint(kPaintStroke, true));
  VESK_OP(op_F, (fz_context*, pdf_processor * proc), c.Paint(kPaintFill, false));
  VESK_OP(op_f, (fz_context*, pdf_processor * proc), c.Paint(kPaintFill, false));
  VESK_OP(op_fstar, (fz_context*, pdf_processor * proc), c.Paint(kPaintFillEvenOdd, false));
  VESK_OP(op_B, (fz_context*, pdf_processor * proc), c.Paint(kPaintFill | kPaintStroke, false));
  VESK_OP(op_Bstar, (fz_context*, pdf_processor * proc),
          c.Paint(kPaintFillEvenOdd | kPaintStroke, false));
  VESK_OP(op_b, (fz_context*, pdf_processor * proc), c.Paint(kPaintFill | kPaintStroke, true));
  VESK_OP(op_bstar, (fz_context*, pdf_processor * proc),
          c.Paint(kPaintFillEvenOdd | kPaintStroke, true));
  VESK_OP(op_n, (fz_context*, pdf_processor * proc), c.Paint(0, false));
  VESK_OP(op_W, (fz_context*, pdf_processor * proc), c.SetClip(kPaintClip));
  VESK_OP(op_Wstar, (fz_context*, pdf_processor * proc), c.SetClip(kPaintClipEvenOdd));

  VESK_OP(op_BT, (fz_context*, pdf_processor * proc), c.BeginText());
  VESK_OP(op_Tc, (fz_context*, pdf_processor * proc, float v), c.Text().charSpacing = v);
  VESK_OP(op_Tw, (fz_context*, pdf_processor * proc, float v), c.Text().wordSpacing = v);
  VESK_OP(op_Tz, (fz_context*, pdf_processor * proc, float v), c.Text().scale = v / 100);
  VESK_OP(op_TL, (fz_context*, pdf_processor * proc, float v), c.Text().leading = v);
  VESK_OP(op_Tr, (fz_context*, pdf_processor * proc, int v), c.Text().render = v);
  VESK_OP(op_Ts, (fz_context*, pdf_processor * proc, float v), c.Text().rise = v);
  VESK_OP(op_Tf,
          (fz_context*, pdf_processor * proc, const char* name, pdf_font_desc* font, float size),
          c.SetFont(name, font, size));
  VESK_OP(op_Td, (fz_context*, pdf_processor * proc, float tx, float ty), c.MoveLine(tx, ty));
  VESK_OP(op_TD, (fz_context*, pdf_processor * proc, float tx, float ty), c.Text().leading = -ty;
          c.MoveLine(tx, ty));
  VESK_OP(
      op_Tm,
      (fz_context*, pdf_processor * proc, float a, float b, float cc, float d, float e, float f),
      c.SetTextMatrix(fz_matrix{a, b, cc, d, e, f}));
  VESK_OP(op_Tstar, (fz_context*, pdf_processor * proc), NextLine(c));
  VESK_OP(op_Tj, (fz_context*, pdf_processor * proc, char* s, std::size_t n), ShowString(c, s, n));
  VESK_OP(op_squote, (fz_context*, pdf_processor * proc, char* s, std::size_t n), NextLine(c);
          ShowString(c, s, n));
  VESK_OP(op_dquote,
          (fz_context*, pdf_processor * proc, float aw, float ac, char* s, std::size_t n),
          c.Text().wordSpacing = aw;
          c.Text().charSpacing = ac; NextLine(c); ShowString(c, s, n));
  p.op_TJ = [](fz_context* ctx, pdf_processor* proc, pdf_obj* array) {
    Run(proc, [&](Collector& c) {
      std::vector<ShowElement>& elements = c.ShowScratch();
      elements.resize(static_cast<std::size_t>(std::max(pdf_array_len(ctx, array), 0)));
      for (std::size_t i = 0; i < elements.size(); ++i) {
        pdf_obj* item = pdf_array_get(ctx, array, static_cast<int>(i));
        if (pdf_is_string(ctx, item)) {
          elements[i] =
              ShowElement{reinterpret_cast<const unsigned char*>(pdf_to_str_buf(ctx, item)),
                          pdf_to_str_len(ctx, item), 0};
        } else {
          elements[i] = ShowElement{nullptr, 0, pdf_to_real(ctx, item)};
        }
      }
      c.Show(elements);
    });
  };

  VESK_OP(op_CS, (fz_context * ctx, pdf_processor * proc, const char* name, fz_colorspace* cs),
          c.State().strokeSpace = SpaceName(ctx, name, cs);
          SetComponents(c.State().stroke, 0, nullptr);
          c.State().stroke[3] = cs != nullptr && fz_colorspace_n(ctx, cs) == 4);
  VESK_OP(op_cs, (fz_context * ctx, pdf_processor * proc, const char* name, fz_colorspace* cs),
          c.State().fillSpace = SpaceName(ctx, name, cs);
          SetComponents(c.State().fill, 0, nullptr);
          c.State().fill[3] = cs != nullptr && fz_colorspace_n(ctx, cs) == 4);
  VESK_OP(op_SC_color, (fz_context*, pdf_processor * proc, int n, float* color),
          SetComponents(c.State().stroke, n, color));
  VESK_OP(op_sc_color, (fz_context*, pdf_processor * proc, int n, float* color),
          SetComponents(c.State().fill, n, color));
  VESK_OP(op_SC_pattern,
          (fz_context*, pdf_processor * proc, const char*, pdf_pattern*, int, float*),
          c.State().strokeSpace = "Pattern");
  VESK_OP(op_sc_pattern,
          (fz_context*, pdf_processor * proc, const char*, pdf_pattern*, int, float*),
          c.State().fillSpace = "Pattern");
  VESK_OP(op_SC_shade, (fz_context*, pdf_processor * proc, const char*, fz_shade*),
          c.State().strokeSpace = "Pattern");
  VESK_OP(op_sc_shade, (fz_context*, pdf_processor * proc, const char*, fz_shade*),
          c.State().fillSpace = "Pattern");
  VESK_OP(op_G, (fz_context*, pdf_processor * proc, float g), c.State().strokeSpace = "DeviceGray";
          SetComponents(c.State().stroke, 1, &g));
  VESK_OP(op_g, (fz_context*, pdf_processor * proc, float g), c.State().fillSpace = "DeviceGray";
          SetComponents(c.State().fill, 1, &g));
  VESK_OP(op_RG, (fz_context*, pdf_processor * proc, float r, float g, float b),
          c.State().strokeSpace = "DeviceRGB";
          const float rgb[3] = {r, g, b}; SetComponents(c.State().stroke, 3, rgb));
  VESK_OP(op_rg, (fz_context*, pdf_processor * proc, float r, float g, float b),
          c.State().fillSpace = "DeviceRGB";
          const float rgb[3] = {r, g, b}; SetComponents(c.State().fill, 3, rgb));
  VESK_OP(op_K, (fz_context*, pdf_processor * proc, float cc, float m, float y, float k),
          c.State().strokeSpace = "DeviceCMYK";
          const float cmyk[4] = {cc, m, y, k}; SetComponents(c.State().stroke, 4, cmyk));
  VESK_OP(op_k, (fz_context*, pdf_processor * proc, float cc, float m, float y, float k),
          c.State().fillSpace = "DeviceCMYK";
          const float cmyk[4] = {cc, m, y, k}; SetComponents(c.State().fill, 4, cmyk));

  VESK_OP(op_BI, (fz_context*, pdf_processor * proc, fz_image*, const char*), c.InlineImage());
  // No image XObject reaches the processor (op_Do_image): each comes as the stand-in form.
  p.op_Do_form = [](fz_context* ctx, pdf_processor* proc, const char* name, pdf_obj* form,
                    pdf_obj*) {
    if (reinterpret_cast<Processor*>(proc)->collector->Images().IsStandIn(form)) {
      Run(proc,
          [&](Collector& c) { c.Reference(name, fz_transform_rect(fz_unit_rect, c.State().ctm)); });
      return;
    }
    fz_rect box = fz_empty_rect;
    fz_matrix matrix = fz_identity;
    TryEngine(ctx, [&] {
      box = pdf_xobject_bbox(ctx, form);
      matrix = pdf_xobject_matrix(ctx, form);
    });
    Run(proc, [&](Collector& c) {
      c.Reference(name, fz_transform_rect(box, fz_concat(matrix, c.State().ctm)));
    });
  };
}

#undef VESK_OP

// The content's decoded size, counted without keeping it, up to one byte past the bound. A break in
// the stream ends the count, as it ends the content.
std::size_t DecodedSize(fz_context* ctx, pdf_document* doc, pdf_obj* contents) {
  fz_stream* volatile stream = nullptr;
  volatile std::size_t decoded = 0;
  fz_try(ctx) {
    stream = pdf_open_contents_stream(ctx, doc, contents);
    for (std::size_t n = 1; n != 0 && decoded <= kContentByteBound;) {
      n = fz_skip(ctx, stream, std::min<std::size_t>(kContentByteBound + 1 - decoded, 1 << 20));
      decoded = decoded + n;
    }
  }
  fz_always(ctx) { fz_drop_stream(ctx, stream); }
  fz_catch(ctx) {}
  return decoded;
}

// The first size bytes of the decoded content, or those before a break.
std::size_t ReadDecoded(fz_context* ctx, pdf_document* doc, pdf_obj* contents, unsigned char* data,
                        std::size_t size) {
  fz_stream* volatile stream = nullptr;
  volatile std::size_t read = 0;
  fz_try(ctx) {
    stream = pdf_open_contents_stream(ctx, doc, contents);
    for (std::size_t n = 1; n != 0 && read < size;) {
      n = fz_read(ctx, stream, data + read, size - read);
      read = read + n;
    }
  }
  fz_always(ctx) { fz_drop_stream(ctx, stream); }
  fz_catch(ctx) {}
  return read;
}

// The decoded content, counted first so that it is held once at its own size.
std::vector<unsigned char> ReadContent(fz_context* ctx, pdf_document* doc, pdf_obj* contents) {
  const std::size_t size = DecodedSize(ctx, doc, contents);
  if (size > kContentByteBound) Host::Raise(kErrContentTooLarge);
  std::vector<unsigned char> content(size);
  content.resize(ReadDecoded(ctx, doc, contents, content.data(), size));
  return content;
}

}  // namespace

std::size_t gCollectedByteBound = std::size_t{512} << 20;

CollectedContent CollectContent(fz_context* ctx, pdf_document* doc, pdf_obj* resources,
                                pdf_obj* contents, LoadedFonts& fonts) {
  if (contents == nullptr) return {};
  RaiseIfReadingEnds();
  const std::vector<unsigned char> content =
      WithStandInImages(ctx, doc, resources, ReadContent(ctx, doc, contents));
  const ImageStandIns images(ctx, doc, resources);
  CollectedContent out;
  Collector collector(ctx, resources, images, fonts, out);
  Processor* volatile proc = nullptr;
  fz_buffer* volatile buffer = nullptr;
  volatile bool outOfMemory = false;
  fz_try(ctx) {
    buffer = fz_new_buffer_from_shared_data(ctx, content.data(), content.size());
    proc = static_cast<Processor*>(pdf_new_processor(ctx, sizeof(Processor)));
    proc->collector = &collector;
    InstallOperators(proc->super);
    pdf_process_glyph(ctx, &proc->super, doc, images.Resources(), buffer);
    pdf_close_processor(ctx, &proc->super);
  }
  fz_always(ctx) {
    if (proc != nullptr) pdf_drop_processor(ctx, &proc->super);
    fz_drop_buffer(ctx, buffer);
  }
  fz_catch(ctx) { outOfMemory = fz_caught(ctx) == FZ_ERROR_MEMORY; }
  if (collector.stopped) Host::Raise(kErrReadingStopped);
  if (collector.overdue) Host::Raise(kErrReadingTooLong);
  if (collector.tooLarge) Host::Raise(kErrContentTooLarge);
  if (outOfMemory || collector.failed) Host::Raise(kErrNoMemory);
  return out;
}
