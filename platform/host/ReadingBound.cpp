#include "platform/host/ReadingBound.h"

#include <time.h>

#include <cstdio>
#include <new>
#include <string>

#include "platform/host/Host.h"
#include "platform/host/RenderBound.h"

namespace {

int gReadings = 0;                   // the readings under way, nested
std::int64_t gStart = 0;             // of the outermost one, in Milliseconds()
const PdfEngine* gEngine = nullptr;  // whose render budget it runs on

// The coarse clock costs a few nanoseconds, so that it may be read at every operator of content;
// its few milliseconds of resolution are nothing to a budget of seconds.
std::int64_t Milliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

// Why a raise that left a page's reading lost the page.
std::string PageReadFailure(ErrorCode code) {
  switch (code) {
    case kErrContentTooLarge: return "content too large to read";
    case kErrReadingStopped: return "reading stopped";
    case kErrReadingTooLong: return "reading took too long";
    case kErrNoMemory: return "out of memory";
    default: {
      char text[40];
      std::snprintf(text, sizeof text, "cannot be read (error 0x%08X)", code);
      return text;
    }
  }
}

}  // namespace

ReadingBound::ReadingBound() : memory_(Host::Current().Engine().Memory()) {
  if (gReadings++ == 0) {
    gStart = Milliseconds();
    gEngine = &Host::Current().Engine();
  }
}

ReadingBound::~ReadingBound() { --gReadings; }

void ReadingBound::RaiseIfPassed() const {
  if (memory_.RanOut()) Host::Raise(kErrNoMemory);
  if (ReadingOverdue()) Host::Raise(kErrReadingTooLong);
}

// The budget is read at each check, so that a change reaches the reading under way.
bool ReadingOverdue() {
  return gReadings > 0 && Milliseconds() - gStart >= gEngine->RenderBudget().count();
}

void RaiseIfReadingEnds() {
  RaiseIfReadingStopped();
  if (ReadingOverdue()) Host::Raise(kErrReadingTooLong);
}

void ReadPageBounded(std::int32_t number, const std::function<void()>& body) {
  // The reader loses the page: the user hears why here, once.
  const auto tell = [number, outermost = gReadings == 0](ErrorCode code) {
    if (outermost) std::fprintf(stderr, "page %d: %s\n", number, PageReadFailure(code).c_str());
  };
  try {
    const ReadingBound bound;
    body();
    bound.RaiseIfPassed();
  } catch (const HostError& error) {
    tell(error.code);
    throw;
  } catch (const std::bad_alloc&) {
    tell(kErrNoMemory);
    throw;
  }
}
