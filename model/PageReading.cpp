/*
 * Holds the installed page reader, the reading budget and the read-pass counter.
 */
#include "model/PageReading.h"

PageReaderProc gPageReader = nullptr;
std::size_t gPageReadingBudget = std::size_t{512} << 20;

namespace {
std::uint32_t gPageReadPass = 1;
}

void BeginPageReadPass() { ++gPageReadPass; }
std::uint32_t CurrentPageReadPass() { return gPageReadPass; }
