// The JPEG writer: plain rows to a baseline JPEG file through libjpeg.
#pragma once

#include <cstdint>
#include <cstdio>

struct jpeg_common_struct;

// Pixels: rows from the top, 3 bytes per pixel red, green, blue, no padding. Colour writes three
// components; otherwise each pixel becomes one grey 0.299 R + 0.587 G + 0.114 B (truncated). The
// quality's tables are forced to baseline values. False (no exception, no exit) when the pixels are
// null or empty, the file cannot be opened, the library fails, or a stop is requested
// (StopRequest.h, seen before each row); a failed write may leave a partial file, which the caller
// removes.
bool WriteJpegFile(const char* path, const std::uint8_t* pixels, int width, int height, bool colour,
                   int quality);
// The same into an open file, from where it stands; the file is flushed, not closed.
bool WriteJpeg(std::FILE* file, const std::uint8_t* pixels, int width, int height, bool colour,
               int quality);

// The library's fatal-error procedure: resumes in the writer, which then answers false.
void JpegErrorExit(jpeg_common_struct* compressor);
