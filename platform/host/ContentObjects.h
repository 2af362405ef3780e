// What the content enumeration collects from a content stream before it calls the plug-in back:
// the objects, with everything the object entries answer, and the events in painting order.
#pragma once

#include <mupdf/pdf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/hostapi/PDModel.h"

enum class ContentKind { Text, Path, Image };

struct TextString {
  std::vector<std::uint8_t> bytes;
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
};

struct HostContentObject {
  ContentKind kind;
  FixedRect bounds;
  CollectedGraphics graphics;
  // Text objects.
  pdf_obj* fontDict = nullptr;  // borrowed from the document
  TextState text{};             // all but the font handle
  std::vector<TextString> strings;
  // Path objects.
  std::vector<PathSegment> segments;
  std::int32_t paint = 0;
};

struct ContentEvent {
  enum Kind { Object, Push, Pop, Reference };
  Kind kind;
  HostContentObject* object;  // Object
  std::string name;           // Reference: the XObject's resource name
  FixedMatrix matrix;         // Reference: the current matrix
  FixedRect box;              // Reference: the XObject's box in the content's space
};

struct CollectedContent {
  std::vector<std::unique_ptr<HostContentObject>> objects;
  std::vector<ContentEvent> events;
};

// Content is decompressed within a bound counted in bytes, never in time: a content stream bomb is
// refused after reading this much, whatever its filters.
constexpr std::size_t kContentByteBound = std::size_t{256} << 20;

// Runs the engine's content processor over a page's or form's content stream with its resources,
// starting from the identity matrix. A break in the stream ends the collection; what came before
// it is kept. Raises kErrContentTooLarge, having decoded kContentByteBound bytes and no more, for
// content that decodes beyond it, and kErrNoMemory when memory ran out.
CollectedContent CollectContent(fz_context* ctx, pdf_document* doc, pdf_obj* resources,
                                pdf_obj* contents);
