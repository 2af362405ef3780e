/*
 * Turns painted page content into rectangles for layout. Image XObjects and image objects become
 * graphic rectangles of unknown colour. Paths are walked segment by segment into stroke and fill
 * rectangles. Images and four-sided fills hide the text elements they mostly cover. Page and form
 * resources are enumerated first, so fonts are cached and each XObject name has a node with its
 * subtype and form matrix. A Do then either records the image box or reads the form's content into
 * the same state, with formMatrix set for its duration. Clipping paths narrow state.clipRect,
 * which later images, strokes and fills are cut to.
 */
#include "reader/GraphicsObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/PageReading.h"
#include "model/Phrase.h"
#include "platform/hostapi/AcroSupport.h"
#include "platform/hostapi/Base.h"
#include "platform/hostapi/HostFrame.h"
#include "reader/Colors.h"
#include "reader/FontCache.h"
#include "reader/GraphicRect.h"
#include "reader/PageContentReader.h"
#include "reader/PageReaderState.h"

namespace {

// The host saturates huge "re" operands to the 16.16 range; their sum stays there (clamped, never
// wrapped into an unrelated rectangle).
Fixed FarCorner(Fixed origin, Fixed size) {
  // For example, origin 0x7FFF0000 with size 0x20000 gives 0x7FFFFFFF rather than a negative
  // corner.
  return static_cast<Fixed>(std::clamp<std::int64_t>(std::int64_t{origin} + size,
                                                     std::numeric_limits<Fixed>::min(),
                                                     std::numeric_limits<Fixed>::max()));
}

// Resource names are compared on at most their first 255 characters.
constexpr std::size_t kNameLength = 255;
// Segments past this count are dropped; the point arrays have two spare slots, the last holding a
// fill's closing point.
constexpr int kMaxSegments = 255;
// Images and fills under 100 square units, for example 10 by 10, are not recorded.
constexpr float kMinArea = 100;
// A stroke must be wider than 9 units, and a filled axis rectangle both wider and taller, to be
// recorded.
constexpr float kThickStroke = 9;
constexpr float kClipBoundsLimit = 3240;  // 45 inches: beyond it the host's path box is not trusted

CFloatRect FloatBox(const FixedRect& r) {
  return CFloatRect(
      static_cast<float>(FixedToDouble(r.left)), static_cast<float>(FixedToDouble(r.top)),
      static_cast<float>(FixedToDouble(r.right)), static_cast<float>(FixedToDouble(r.bottom)));
}

PageReaderState& StateOf(void* clientData) { return *static_cast<PageReaderState*>(clientData); }

// A box of the current content into page space: inside a form, through the form matrix too.
CFloatRect PageBoxOf(const PageReaderState& state, FixedRect box) {
  if (state.formMatrix != nullptr) {
    const FixedRect inForm = box;
    CallHost<acrosupport::TransformRect>(&box, state.formMatrix, &inForm);
  }
  return FloatBox(box);
}

XObjectNode* FindXObject(PageReaderState& state, const char* name) {
  const std::string key(name, strnlen(name, kNameLength));
  for (XObjectNode& node : state.xobjectList) {
    if (node.name == key) return &node;
  }
  return nullptr;
}

HostBool OnFontResource(FontHandle font, const char*, void* clientData) {
  FontCache& cache = StateOf(clientData).fontCache;
  // Each font handle enters the cache once; returning true lets the enumeration go on.
  if (FindFontCacheEntry(cache, font) == nullptr) GetFontCacheEntry(cache, font);
  return true;
}

HostBool OnXObjectResource(XObjectHandle xobject, const char* name, void* clientData) {
  PageReaderState& state = StateOf(clientData);
  // A name already listed keeps its first node.
  if (FindXObject(state, name) != nullptr) return true;
  XObjectNode node;
  node.name.assign(name, strnlen(name, kNameLength));
  node.subtype = CallHost<pdmodel::XObjectSubtype>(xobject);
  if (node.subtype == AtomOf("Form")) {
    CallHost<pdmodel::FormMatrix>(xobject, &node.matrix);
    ResourceCallbacks fonts{sizeof(ResourceCallbacks), &OnFontResource, nullptr, nullptr, nullptr};
    // The fonts of a form's resources go into the same cache as the page's fonts.
    RunGuarded([&] { CallHost<pdmodel::EnumFormResources>(xobject, &fonts, &state); });
  }
  // New nodes go to the front of the list, and FindXObject answers the first match.
  state.xobjectList.insert(state.xobjectList.begin(), std::move(node));
  return true;
}

struct FormSearch {
  const XObjectNode* node;
  PageReaderState* state;
};

HostBool ReadMatchingForm(XObjectHandle xobject, const char* name, void* clientData) {
  const auto& search = *static_cast<FormSearch*>(clientData);
  // Returning false at the matching name stops the enumeration once the form's content has been
  // read.
  if (search.node->name != std::string(name, strnlen(name, kNameLength))) return true;
  CallHost<pdmodel::EnumFormContent>(xobject, &FormContentCallbacks(), search.state);
  return false;
}

// A Do is an implicit q/Q: the form's clips and unbalanced pushes end with it.
void ReadForm(const XObjectNode& node, PageReaderState& state) {
  FixedMatrix m{};
  // The form's own matrix is combined with refMatrix, which OnXObjectMatrix stored for this Do.
  CallHost<acrosupport::ConcatMatrix>(&m, &state.refMatrix, &node.matrix);
  const CFloatRect clip = state.clipRect;
  const int depth = state.stateStack.GetCount();
  // formMatrix points at the local m, so it must be cleared before returning.
  state.formMatrix = &m;
  FormSearch search{&node, &state};
  ResourceCallbacks callbacks{sizeof(ResourceCallbacks), nullptr, &ReadMatchingForm, nullptr,
                              nullptr};
  // A true answer from RunGuarded marks the page result with kReadObjectsSkipped.
  if (RunGuarded(
          [&] { CallHost<pdmodel::EnumPageResources>(state.xobjectOwner, &callbacks, &search); })) {
    state.readResult |= kReadObjectsSkipped;
  }
  state.formMatrix = nullptr;
  // Pushes the form left open are popped and deleted, and the clip is restored afterwards, so
  // clips set inside the form do not outlast the Do.
  while (state.stateStack.GetCount() > depth)
    delete static_cast<CGraphicRect*>(state.stateStack.RemoveTail());
  state.clipRect = clip;
}

bool ImageAdmitted(PageReaderState& state) {
  // A negative cap means no cap. With a cap of 2, counts 0, 1 and 2 pass, so three images are
  // admitted. The count also rises for images that are then dropped under kReadNoGraphics.
  if (state.graphicsCap >= 0 && state.imageCount > state.graphicsCap) return false;
  ++state.imageCount;
  return true;
}

void AddImageRect(PageReaderState& state, const CFloatRect& r) {
  if (r.IsRectEmpty() || r.Area() < kMinArea) return;
  AddGraphicRect(state, r, kUnknownColor);
  HideCoveredText(state, r);
}

}  // namespace

void EnumPageFonts(PageHandle page, PageReaderState& state) {
  ResourceCallbacks callbacks{sizeof(ResourceCallbacks), &OnFontResource, nullptr, nullptr,
                              nullptr};
  CallHost<pdmodel::EnumPageResources>(page, &callbacks, &state);
}

void EnumPageXObjects(PageHandle page, PageReaderState& state) {
  ResourceCallbacks callbacks{sizeof(ResourceCallbacks), nullptr, &OnXObjectResource, nullptr,
                              nullptr};
  // The page is kept so that ReadForm can enumerate its resources again to find the form's handle.
  state.xobjectOwner = page;
  CallHost<pdmodel::EnumPageResources>(page, &callbacks, &state);
}

void AddGraphicRect(PageReaderState& state, const CFloatRect& r, std::uint32_t color) {
  state.graphicRects.AddTail(new CGraphicRect(r, color));
}

void HideCoveredText(PageReaderState& state, const CFloatRect& r) {
  if (state.cellGrid == nullptr) return;
  std::vector<CGridCell*>& cells = state.runCells;
  // runCells serves as a reused scratch list for the grid lookup.
  state.cellGrid->FindCells(r, cells);
  for (CGridCell* cell : cells) {
    for (ItemPosition at = cell->Elements.GetHeadPosition(); at != nullptr;) {
      // The position is saved before GetNext advances it, so RemoveAt can drop the current element
      // during the walk.
      const ItemPosition here = at;
      auto* e = static_cast<CLayoutElement*>(cell->Elements.GetNext(at));
      // Only normal elements that r covers to the 0.5 fraction are hidden and taken out of the
      // cell.
      if (e->Mark != MARK_NORMAL || !r.CoversFraction(e->Box, 0.5f)) continue;
      e->Mark = MARK_HIDDEN;
      cell->Elements.RemoveAt(here);
    }
  }
}

HostBool OnXObjectMatrix(const FixedMatrix* matrix, void* clientData) {
  // A null matrix leaves the previous refMatrix in place.
  if (matrix != nullptr) StateOf(clientData).refMatrix = *matrix;
  return true;
}

void OnXObjectReference(const char* name, const FixedRect* box, void* clientData) {
  PageReaderState& state = StateOf(clientData);
  XObjectNode* node = name != nullptr ? FindXObject(state, name) : nullptr;
  if (node == nullptr) return;
  // Without a box from the host, the node's last stored box is used.
  if (box != nullptr) node->box = *box;
  if (node->subtype == AtomOf("Image")) {
    if (!ImageAdmitted(state) || (state.readOptions & kReadNoGraphics) != 0) return;
    CFloatRect r = FloatBox(node->box);
    // An image is cut to the current clip before the area test.
    r.Intersect(state.clipRect);
    AddImageRect(state, r);
  } else if (node->subtype == AtomOf("Form")) {
    ReadForm(*node, state);
  }
}

void OnImageObject(ContentObjectHandle image, void* clientData) {
  PageReaderState& state = StateOf(clientData);
  FixedRect box{};
  CallHost<pdmodel::ObjectBounds>(image, &box);
  if (!ImageAdmitted(state) || (state.readOptions & kReadNoGraphics) != 0) return;
  AddImageRect(state, PageBoxOf(state, box));
}

namespace {

// points[0] is the start point; segment k ends at points[k + 1], and its kind is kinds[k].
struct Subpath {
  int n = 0;  // segments
  FloatPoint points[kMaxSegments + 2];
  int kinds[kMaxSegments + 2];  // 0 straight, 1 curve (end point only)
  // This can differ from n: Rect forces it to 4, and Finish counts the added closing segment. Fill
  // treats a count of 4 as a four-sided rectangle.
  int segmentCount = 0;
};

// Paints one path: each subpath is handled as soon as it is complete, so a path of any size needs
// one subpath record. Stroke rectangles come before fill rectangles, as when the whole path is
// recorded.
class PathPainter {
 public:
  PathPainter(PageReaderState& page, const GraphicsState& state, std::int32_t paint)
      : page_(page), state_(state), paint_(paint) {
    // When a colour lookup fails, the rectangles of that kind get kUnknownColor.
    fillFailed_ = GetFillRGB(state, fill_) != 0;
    strokeFailed_ = GetStrokeRGB(state, stroke_) != 0;
    width_ = static_cast<float>(FixedToDouble(state.lineWidth));
  }

  // A point goes through the object's CTM, then through the form matrix inside a form, and ends up
  // in float page units.
  FloatPoint Point(const FixedPoint* p) const {
    FixedPoint out{};
    CallHost<acrosupport::TransformPoint>(&out, &state_.ctm, p);
    if (page_.formMatrix != nullptr) {
      const FixedPoint inForm = out;
      CallHost<acrosupport::TransformPoint>(&out, page_.formMatrix, &inForm);
    }
    return FloatPoint{static_cast<float>(FixedToDouble(out.h)),
                      static_cast<float>(FixedToDouble(out.v))};
  }

  void MoveTo(FloatPoint p) {
    // A move-to completes the previous subpath before starting a new one.
    Finish();
    open_ = true;
    current_.n = 0;
    current_.segmentCount = 0;
    current_.points[0] = p;
  }

  // A segment before any move-to opens a subpath at its own end.
  void Segment(FloatPoint p, int kind) {
    if (!open_) {
      MoveTo(p);
      return;
    }
    // Segments beyond kMaxSegments are dropped without ending the subpath.
    if (current_.n >= kMaxSegments) return;
    current_.kinds[current_.n] = kind;
    current_.points[++current_.n] = p;
    ++current_.segmentCount;
  }

  void Close() {
    if (open_) Segment(current_.points[0], 0);
  }

  void Rect(const FixedPoint* origin, const FixedPoint* size) {
    // Origin (10, 20) with size (30, 40) gives {10, 20, 40, 60} before the CTM is applied.
    FixedRect r{origin->h, origin->v, FarCorner(origin->h, size->h), FarCorner(origin->v, size->v)};
    FixedRect t{};
    CallHost<acrosupport::TransformRect>(&t, &state_.ctm, &r);
    if (page_.formMatrix != nullptr) {
      const FixedRect inForm = t;
      CallHost<acrosupport::TransformRect>(&t, page_.formMatrix, &inForm);
    }
    const CFloatRect f = FloatBox(t);
    MoveTo(FloatPoint{f.left, f.top});
    for (FloatPoint p : {FloatPoint{f.left, f.bottom}, FloatPoint{f.right, f.bottom},
                         FloatPoint{f.right, f.top}, FloatPoint{f.left, f.top}}) {
      Segment(p, 0);
    }
    // Marks the subpath as exactly four-sided for Fill's text-hiding test.
    current_.segmentCount = 4;
  }

  // Completes the last subpath and hands the rectangles over; answers the union of the subpaths.
  CFloatRect End() {
    Finish();
    for (const auto& [r, color] : strokes_) AddGraphicRect(page_, r, color);
    for (const auto& [r, color] : fills_) AddGraphicRect(page_, r, color);
    return union_;
  }

 private:
  void Finish() {
    if (!open_) return;
    open_ = false;
    Subpath& s = current_;
    CFloatRect bounds;
    GetSubpathBounds(s.points, s.n, bounds);
    // The first subpath sets union_; each later one widens it.
    if (anyBounds_) union_ |= bounds;
    else union_ = bounds;
    anyBounds_ = true;
    const bool filled = (paint_ & (kPaintFill | kPaintFillEvenOdd)) != 0;
    // A filled subpath is closed for the rectangle test; its closing segment is not stroked.
    if (filled && (s.points[s.n].x != s.points[0].x || s.points[s.n].y != s.points[0].y) &&
        s.n <= kMaxSegments) {
      s.kinds[s.n] = 0;
      s.points[s.n + 1] = s.points[0];
      ++s.segmentCount;
    }
    Stroke(s);
    if (filled) Fill(s);
  }

  void Stroke(const Subpath& s);
  void Fill(const Subpath& s);

  PageReaderState& page_;
  const GraphicsState& state_;
  std::int32_t paint_;
  Fixed fill_[3]{};
  Fixed stroke_[3]{};
  bool fillFailed_;
  bool strokeFailed_;
  float width_;
  bool open_ = false;
  Subpath current_;
  bool anyBounds_ = false;
  CFloatRect union_;
  std::vector<std::pair<CFloatRect, std::uint32_t>> strokes_;
  std::vector<std::pair<CFloatRect, std::uint32_t>> fills_;
};

// Rounds to two decimals by adding 0.5 and truncating: 3.14159 gives 3.14.
float Hundredths(float v) { return static_cast<float>(static_cast<int>(v * 100 + 0.5f)) * 0.01f; }

void PathPainter::Stroke(const Subpath& s) {
  if ((paint_ & kPaintStroke) == 0) return;
  // Only straight segments are tested; curves never become rectangles.
  for (int k = 0; k < s.n; ++k) {
    if (s.kinds[k] != 0) continue;
    FloatPoint p = s.points[k];
    FloatPoint q = s.points[k + 1];
    float w = width_;
    // A segment is skipped whenever ClipSegment answers true.
    if (ClipSegment(p, q, page_.clipRect)) continue;
    const float a = std::atan2(q.y - p.y, q.x - p.x);
    // A nonzero cap extends each end by half the width along the segment.
    if (state_.lineCap != 0) {
      p = FloatPoint{p.x - w / 2 * std::cos(a), p.y - w / 2 * std::sin(a)};
      q = FloatPoint{q.x + w / 2 * std::cos(a), q.y + w / 2 * std::sin(a)};
    }
    const float len = std::hypot(q.x - p.x, q.y - p.y);
    // A 2-unit segment drawn 20 wide becomes a 20-unit bar across its middle, 2 wide. Its w of 2
    // then fails the thickness test.
    if (len / w < 1) {  // shorter than thick: the bar across its middle
      const FloatPoint mid{(p.x + q.x) / 2, (p.y + q.y) / 2};
      const float across = a + 1.5707964f;
      p = FloatPoint{mid.x - w / 2 * std::cos(across), mid.y - w / 2 * std::sin(across)};
      q = FloatPoint{mid.x + w / 2 * std::cos(across), mid.y + w / 2 * std::sin(across)};
      w = len;
    }
    // Rounding to hundredths lets nearly axis-parallel ends compare equal in the tests below.
    p = FloatPoint{Hundredths(p.x), Hundredths(p.y)};
    q = FloatPoint{Hundredths(q.x), Hundredths(q.y)};
    // Written negated so that a NaN width is dropped as well.
    if (!(w > kThickStroke)) continue;
    CFloatRect t;
    if (p.y == q.y) {
      t.SetRect(std::min(p.x, q.x), p.y + w / 2, std::max(p.x, q.x), p.y - w / 2);
      if (state_.lineCap != 0) t.left -= w / 2, t.right += w / 2;
    } else if (p.x == q.x) {
      t.SetRect(p.x - w / 2, std::max(p.y, q.y), p.x + w / 2, std::min(p.y, q.y));
      if (state_.lineCap != 0) t.top += w / 2, t.bottom -= w / 2;
    } else {
      // A slanted stroke makes no rectangle.
      continue;
    }
    t.Intersect(page_.clipRect);
    if (!t.IsRectEmpty())
      strokes_.emplace_back(t, strokeFailed_ ? kUnknownColor : FixedRGBToColorRef(stroke_));
  }
}

void PathPainter::Fill(const Subpath& s) {
  CFloatRect bounds;
  // The bounds use every point of the subpath, including any curve end points.
  const bool axisRect = GetSubpathBounds(s.points, s.n, bounds);
  bounds.Intersect(page_.clipRect);
  if (axisRect) {
    // A thin axis rectangle, such as 100 by 5, makes no fill and hides no text.
    if (bounds.Width() <= kThickStroke || bounds.Height() <= kThickStroke) return;
    // Text is hidden only under a four-sided rectangle, and not when the previous path set a clip.
    if (s.segmentCount == 4 && !page_.prevPathClipped) HideCoveredText(page_, bounds);
  }
  if (!bounds.IsRectEmpty() && bounds.Area() >= kMinArea) {
    fills_.emplace_back(bounds, fillFailed_ ? kUnknownColor : FixedRGBToColorRef(fill_));
  }
}

PathPainter& Painter(void* clientData) { return *static_cast<PathPainter*>(clientData); }

// Move-to, line-to, the three curve forms, re and close all forward to the painter. Each curve
// keeps only its end point, as a kind 1 segment.
const PathSegmentCallbacks kSegments{
    sizeof(PathSegmentCallbacks),
    [](const FixedPoint* p, void* c) -> HostBool {
      Painter(c).MoveTo(Painter(c).Point(p));
      return true;
    },
    [](const FixedPoint* p, void* c) -> HostBool {
      Painter(c).Segment(Painter(c).Point(p), 0);
      return true;
    },
    [](const FixedPoint*, const FixedPoint*, const FixedPoint* p3, void* c) -> HostBool {
      Painter(c).Segment(Painter(c).Point(p3), 1);
      return true;
    },
    [](const FixedPoint*, const FixedPoint* p3, void* c) -> HostBool {
      Painter(c).Segment(Painter(c).Point(p3), 1);
      return true;
    },
    [](const FixedPoint*, const FixedPoint* p3, void* c) -> HostBool {
      Painter(c).Segment(Painter(c).Point(p3), 1);
      return true;
    },
    [](const FixedPoint* origin, const FixedPoint* size, void* c) -> HostBool {
      Painter(c).Rect(origin, size);
      return true;
    },
    [](void* c) -> HostBool {
      Painter(c).Close();
      return true;
    },
};

}  // namespace

void OnPathObject(ContentObjectHandle path, void* clientData) {
  PageReaderState& page = StateOf(clientData);
  const std::int32_t options = page.readOptions;
  // Paths are read only when one of the path options is set and kReadNoGraphics is not; the cap
  // works the same way as for images.
  if ((options & (kReadPaths | kReadPathsToo)) == 0 || (options & kReadNoGraphics) != 0) return;
  if (page.graphicsCap >= 0 && page.pathCount > page.graphicsCap) return;
  ++page.pathCount;
  FixedRect box{};
  CallHost<pdmodel::ObjectBounds>(path, &box);
  GraphicsState state{};
  CallHost<pdmodel::ObjectGraphicsState>(path, &state,
                                         static_cast<std::int32_t>(sizeof(GraphicsState)));
  const std::int32_t paint = CallHost<pdmodel::PathPaintFlags>(path);
  auto painter = std::make_unique<PathPainter>(page, state, paint);
  CallHost<pdmodel::EnumPathSegments>(path, &kSegments, painter.get());
  const CFloatRect subpaths = painter->End();
  const bool clips = (paint & (kPaintClip | kPaintClipEvenOdd)) != 0;
  // A clipping path narrows clipRect to its page box; a box reaching below 0 or beyond 3240 is
  // replaced by the union of the subpaths.
  if (clips) {
    CFloatRect u = PageBoxOf(page, box);
    if (u.left < 0 || u.top > kClipBoundsLimit || u.right > kClipBoundsLimit || u.bottom < 0)
      u = subpaths;
    page.clipRect.Intersect(u);
  }
  // Kept for the next path's Fill, where a rectangle that follows a clip does not hide text.
  page.prevPathClipped = clips;
}

// Top is the larger y. The answer is true only when n is at least 4 and the first four segments
// alternate vertical and horizontal, in either order. For example, (0,0), (0,5), (8,5), (8,0),
// (0,0) is a rectangle. Any later segments are not checked.
bool GetSubpathBounds(const FloatPoint* points, int n, CFloatRect& bounds) {
  bounds.SetRect(points[0].x, points[0].y, points[0].x, points[0].y);
  for (int k = 1; k <= n; ++k) {
    bounds.left = std::min(bounds.left, points[k].x);
    bounds.right = std::max(bounds.right, points[k].x);
    bounds.top = std::max(bounds.top, points[k].y);
    bounds.bottom = std::min(bounds.bottom, points[k].y);
  }
  if (n < 4) return false;
  const FloatPoint* p = points;
  return (p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[4].y) ||
         (p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[4].x);
}

// Each line is written as a·x + y = c, with a the negated slope; solving the pair gives the
// crossing point.
bool IntersectLines(FloatPoint a, FloatPoint b, FloatPoint c, FloatPoint d, FloatPoint& x) {
  // Vertical lines give infinite slopes and so never a hit: axis-parallel strokes are never cut.
  const float a1 = (a.y - b.y) / (b.x - a.x);
  const float c1 = a1 * a.x + a.y;
  const float a2 = (c.y - d.y) / (d.x - c.x);
  const float c2 = a2 * c.x + c.y;
  const float det = a1 - a2;
  // Equal slopes give det 0, so parallel lines never meet here.
  if (det == 0 || std::isnan(det)) return false;
  x.x = (c1 - c2) / det;
  x.y = (a1 * c2 - a2 * c1) / det;
  // Only x is checked, with 1 unit of slack beyond each segment's ends.
  auto within = [&](FloatPoint e, FloatPoint f) {
    return x.x >= std::min(e.x, f.x) - 1 && x.x <= std::max(e.x, f.x) + 1;
  };
  return within(a, b) && within(c, d);
}

// Answers true, which drops the stroke, when the segment's box grown by 2 misses the clip or when
// the segment crosses a clip edge. Answers false when the grown box lies inside the clip, or
// overlaps it without any crossing.
bool ClipSegment(FloatPoint p, FloatPoint q, const CFloatRect& clip) {
  CFloatRect b(std::min(p.x, q.x) - 2, std::max(p.y, q.y) + 2, std::max(p.x, q.x) + 2,
               std::min(p.y, q.y) - 2);
  CFloatRect common;
  if (!common.IntersectRect(b, clip)) return true;
  if (b.left >= clip.left && b.right <= clip.right && b.top <= clip.top && b.bottom >= clip.bottom)
    return false;
  const FloatPoint tl{clip.left, clip.top}, tr{clip.right, clip.top}, br{clip.right, clip.bottom},
      bl{clip.left, clip.bottom};
  // The left and right edges are vertical and never report a hit, so only the top and bottom edges
  // can cut a segment.
  const FloatPoint edges[4][2] = {{tl, tr}, {tr, br}, {br, bl}, {bl, tl}};
  FloatPoint x{};
  for (const auto& e : edges) {
    if (IntersectLines(p, q, e[0], e[1], x)) return true;
  }
  return false;
}
