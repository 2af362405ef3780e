// The page reader as the document mirror calls it. The reader installs itself here; until it does,
// pages cannot be read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/PageContainer.h"
#include "platform/hostapi/PDModel.h"

// Reads pages first..last of doc, appending one page container per page to result. Answers status
// bits; kReadLostPage means a host exception ended the reading of a page, whose result is unusable.
using PageReaderProc = std::int32_t (*)(DocHandle doc, std::int32_t first, std::int32_t last,
                                        CDocObjs* result, std::int32_t options,
                                        std::int32_t graphicsCap);
extern PageReaderProc gPageReader;

constexpr std::int32_t kReadLostPage = 2;
// The most a page's reading may hold in phrases and elements (bytes of the object pool); a page
// that needs more is refused as unreadable: its reading is lost, the host saying that its content
// is too large. Tests lower it.
extern std::size_t gPageReadingBudget;
// Bits of the options; text objects are read whenever any is set.
constexpr std::int32_t kReadPaths = 0x01;       // fills, rules and clips of path objects
constexpr std::int32_t kReadPathsToo = 0x02;    // the same as kReadPaths
constexpr std::int32_t kReadFaintText = 0x10;   // text in (nearly) the colour beneath it is kept
constexpr std::int32_t kReadNoGraphics = 0x20;  // images and paths make no rectangles and no clip
// Text, paths and images; near-background text kept.
constexpr std::int32_t kReadZoneOptions = kReadPaths | kReadFaintText;
// Text only, also in forms; near-background text dropped.
constexpr std::int32_t kReadTextOptions = kReadPaths | kReadNoGraphics;
constexpr std::int32_t kReadGraphicsCap = 500;

// A command that reads pages (an extraction, a zone's collection) begins a pass: a page whose
// reading failed is read again in a later pass, never twice in one (a repaint in between does not
// retry it).
void BeginPageReadPass();
std::uint32_t CurrentPageReadPass();
