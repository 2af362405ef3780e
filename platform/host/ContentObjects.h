// What the content enumeration collects from a content stream before it calls the plug-in back:
// the objects, with everything the object entries answer, and the events in painting order.
#pragma once

#include <mupdf/pdf.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/host/LoadedFonts.h"
#include "platform/hostapi/PDModel.h"

enum class ContentKind : std::uint8_t { Text, Path, Image };

// A string of a text object: its bytes in the collection's bytes.
struct TextString {
  std::uint32_t offset;
  std::uint32_t length;
  Fixed delta;  // em
};

struct PathSegment {
  enum Op { Move, Line, Curve, CurveFromCurrent, CurveToEnd, Rect, Close };
  Op op;
  FixedPoint points[3];  // Rect: origin and size
};

// The graphics state as collected: colour spaces are names until they are answered as atoms.
struct CollectedGraphics {
  FixedMatrix ctm;
  Fixed fillColor[4];
  Fixed strokeColor[4];
  const char* fillSpace;
  const char* strokeSpace;
  std::int32_t lineCap;
  Fixed lineWidth;

  bool operator==(const CollectedGraphics&) const = default;
};

// What the text objects of a line share: the font, the text state and the text matrix but its
// translation.
struct CollectedText {
  pdf_obj* fontDict;  // borrowed from the document
  Fixed charSpacing;
  Fixed wordSpacing;
  Fixed horizontalScale;
  Fixed leading;
  Fixed rise;
  Fixed fontSize;
  std::int32_t renderMode;
  Fixed a;
  Fixed b;
  Fixed c;
  Fixed d;

  bool operator==(const CollectedText&) const = default;
};

// An object refers to its state and its strings or segments by index: a page of content holds
// millions of objects, and their states seldom change from one to the next.
struct HostContentObject {
  ContentKind kind;
  std::int32_t paint = 0;   // path objects
  std::uint32_t graphics;   // in the collection's graphics
  std::uint32_t text = 0;   // text objects: in the collection's texts
  std::uint32_t first = 0;  // the first of the object's strings (text) or segments (path)
  std::uint32_t count = 0;
  FixedRect bounds;
  Fixed textH = 0;  // text objects: the translation of the text matrix
  Fixed textV = 0;
};

struct ContentReference {
  std::string name;    // the XObject's resource name
  FixedMatrix matrix;  // the current matrix
  FixedRect box;       // the XObject's box in the content's space
};

// The objects come in painting order; the other events between them.
struct ContentEvent {
  enum Kind : std::uint8_t { Push, Pop, Reference };
  Kind kind;
  std::uint32_t objectsBefore;  // the objects collected before it
  std::uint32_t index;          // Reference: in the references
};

// Deques where millions of entries may come, so that no growth copies them or doubles their room.
struct CollectedContent {
  std::deque<HostContentObject> objects;
  std::deque<ContentEvent> events;
  std::vector<ContentReference> references;
  std::vector<CollectedGraphics> graphics;
  std::vector<CollectedText> texts;
  std::deque<TextString> strings;
  std::vector<std::uint8_t> bytes;
  std::deque<PathSegment> segments;

  // The bytes it holds, near enough.
  std::size_t Bytes() const {
    return objects.size() * sizeof(HostContentObject) + events.size() * sizeof(ContentEvent) +
           references.size() * sizeof(ContentReference) +
           graphics.size() * sizeof(CollectedGraphics) + texts.size() * sizeof(CollectedText) +
           strings.size() * sizeof(TextString) + bytes.capacity() +
           segments.size() * sizeof(PathSegment);
  }
};

// Content is decompressed within a bound counted in bytes, never in time: a content stream bomb is
// refused after reading this much, whatever its filters.
constexpr std::size_t kContentByteBound = std::size_t{256} << 20;
// Each object, string and segment takes bytes of the content: their counts fit the indexes.
static_assert(kContentByteBound < UINT32_MAX);
// What one collection may hold (CollectedContent::Bytes, with the graphics states saved while it is
// made): content that needs more is refused as too large too. Tests lower it.
extern std::size_t gCollectedByteBound;

// Runs the engine's content processor over a page's or form's content stream with its resources,
// starting from the identity matrix. A break in the stream ends the collection; what came before
// it is kept. Images are collected without their data, never loaded (see InlineImages.h and
// ImageStandIns.h). Raises kErrContentTooLarge, having decoded kContentByteBound bytes and no more,
// for content that decodes beyond it, or once the collection holds more than gCollectedByteBound;
// kErrNoMemory when memory ran out; kErrReadingStopped, at the next operator, once a stop is
// requested (RequestHostStop); kErrReadingTooLong, at the next operator, once the reading under way
// passed its deadline (ReadingBound.h). Each font the engine loads for the content is noted in
// fonts as it comes, so that a collection refused part way leaves none of its fonts unnoted.
CollectedContent CollectContent(fz_context* ctx, pdf_document* doc, pdf_obj* resources,
                                pdf_obj* contents, LoadedFonts& fonts);
