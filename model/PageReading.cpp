#include "model/PageReading.h"

PageReaderProc gPageReader = nullptr;

namespace {
std::uint32_t gPageReadPass = 1;
}

void BeginPageReadPass() { ++gPageReadPass; }
std::uint32_t CurrentPageReadPass() { return gPageReadPass; }
