// AcroSupport table: host memory and 16.16 fixed-point arithmetic.
#pragma once

#include <cstddef>

#include "platform/hostapi/HostTable.h"

namespace acrosupport {
using Allocate = HostEntry<TableId::AcroSupport, 1, void*(std::size_t size)>;
using Free = HostEntry<TableId::AcroSupport, 3, void(void* block)>;
using FixedMultiply = HostEntry<TableId::AcroSupport, 12, Fixed(Fixed a, Fixed b)>;
// out = second x first: the second matrix is applied first (row vectors), so concatenating
// (ctm, form) maps form space through the form matrix and then the CTM.
using ConcatMatrix =
    HostEntry<TableId::AcroSupport, 16, void(FixedMatrix* out, const FixedMatrix* first, const FixedMatrix* second)>;
// Raises kErrBadArgument for a singular matrix; out may be the input.
using InvertMatrix = HostEntry<TableId::AcroSupport, 17, void(FixedMatrix* out, const FixedMatrix* in)>;
using TransformPoint =
    HostEntry<TableId::AcroSupport, 18, void(FixedPoint* out, const FixedMatrix* m, const FixedPoint* p)>;
// The normalised bounding box of the four transformed corners.
using TransformRect =
    HostEntry<TableId::AcroSupport, 19, void(FixedRect* out, const FixedMatrix* m, const FixedRect* r)>;
}  // namespace acrosupport
