// Phrase emission: one laid-out run becomes a phrase of the page container with a shared font
// style.
#pragma once

#include <cstdint>

#include "reader/TextObjectInfo.h"

// The colour the text object is painted in, chosen by its render mode; 0x80000000 when its colour
// space is not a device space.
std::uint32_t GetTextColor(const TextObjectInfo& info);
// The colour and rotation every run of the object shares; formMatrix is the state's, null at page
// level.
TextObjectLook LookOfTextObject(const TextObjectInfo& info, const FixedMatrix* formMatrix);
// The rotation (0, 90, 180 or 270) read from the signs of m; slanted when m also shears.
int RotationOfMatrix(const FixedMatrix& m, bool& slanted);
