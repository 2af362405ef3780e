// The CMap file extractor: writes the CMap files held as "CMAPDATA" resources of a resource library
// into a folder, for an installer.
#pragma once

#include <cstdint>

// Writes each of its CMap files that is missing or empty in the folder, from the resource
// "CMAP_" + the upper-cased name; existing non-empty files are never rewritten. Answers 0 in every
// case. The library is read as data only; an empty folder, a path over 259 characters or a library
// that cannot be read writes nothing.
extern "C" std::int32_t dllExtractCMapFiles(const char* libraryPath, const char* folder);
