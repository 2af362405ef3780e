// The page reader's state that the text reader shares: the options and answer of the current read
// and the matrix of the form being read.
#pragma once

#include <cstdint>

#include "platform/hostapi/HostTypes.h"

extern std::int32_t gReadOptions;
extern std::int32_t gReadResult;
// Null at page level; while a Form XObject is read, its matrix times the reference's.
extern const FixedMatrix* gFormMatrix;

constexpr std::int32_t kReadFontNotCached = 1;  // bit of gReadResult: a text object's font got no entry
