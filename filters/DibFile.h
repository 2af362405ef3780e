// Reading .bmp files into packed DIBs (the splash and About pictures).
#pragma once

#include <cstdio>
#include <string>

#include "platform/win/GlobalMemory.h"

// Reads a .bmp file from its current position (its start). Only files whose sizes are sound are
// taken: a 40-byte information header (a longer one is read as 40 bytes and its extra fields
// skipped), 1, 4, 8 or 24 bits, a positive width, at most 2^bits colour-table entries (256 at 24
// bits), and every size, computed in 64 bits, within the file. 0 for anything else.
GlobalHandle ReadDibFile(std::FILE* file);
// 0 when the file cannot be opened or read.
GlobalHandle LoadDibFile(const std::string& path);
