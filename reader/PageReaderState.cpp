#include "reader/PageReaderState.h"

std::int32_t gReadOptions = 0;
std::int32_t gReadResult = 0;
const FixedMatrix* gFormMatrix = nullptr;
