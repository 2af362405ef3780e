// 16.16 fixed-point arithmetic served by the AcroSupport table. Results saturate at the int32
// range.
#pragma once

#include "platform/hostapi/HostTypes.h"

Fixed FixedMul(Fixed a, Fixed b);
Fixed FixedFromDouble(double value);

// out = second x first (row vectors): the second matrix is applied first.
FixedMatrix ConcatFixedMatrix(const FixedMatrix& first, const FixedMatrix& second);
// False when the matrix is singular.
bool InvertFixedMatrix(const FixedMatrix& in, FixedMatrix& out);
FixedPoint TransformFixedPoint(const FixedMatrix& m, FixedPoint p);
FixedRect TransformFixedRect(const FixedMatrix& m, const FixedRect& r);
