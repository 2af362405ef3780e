#include "platform/host/ReadingBound.h"

#include <cstdio>
#include <new>
#include <string>

#include "platform/host/Host.h"
#include "platform/host/StopFlag.h"
#include "platform/hostapi/ErrorReason.h"
#include "platform/win/Clock.h"

namespace {

int gReadings = 0;                   // the readings under way, nested
std::uint64_t gStart = 0;            // of the outermost one, in WallMilliseconds
const PdfEngine* gEngine = nullptr;  // whose render budget it runs on

// Why a raise left a reading.
std::string ReadFailure(ErrorCode code) {
  switch (code) {
    case kErrContentTooLarge: return "content too large to read";
    case kErrReadingStopped: return "reading stopped";
    case kErrReadingTooLong: return "reading took too long";
    case kErrNoMemory: return "out of memory";
    default: return "cannot be read: " + HostErrorReason(code);
  }
}

}  // namespace

ReadingBound::ReadingBound(HostDocument& doc) : ReadingBound(doc, WallMilliseconds()) {}

ReadingBound::ReadingBound(HostDocument& doc, std::uint64_t since)
    : ReadingBound(doc.Account(), since) {}

ReadingBound::ReadingBound(CEngineAccount& account) : ReadingBound(account, WallMilliseconds()) {}

ReadingBound::ReadingBound(CEngineAccount& account, std::uint64_t since) : memory_(account) {
  if (gReadings++ == 0) {
    gStart = since;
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
  if (gReadings == 0) return false;
  const std::uint64_t now = WallMilliseconds();
  const std::uint64_t taken = now > gStart ? now - gStart : 0;
  return taken >= static_cast<std::uint64_t>(gEngine->RenderBudget().count());
}

void RaiseIfReadingEnds() {
  RaiseIfHostStopped();
  if (ReadingOverdue()) Host::Raise(kErrReadingTooLong);
}

namespace {

// Runs body in a ReadingBound from since; a raise that leaves the outermost reading is told on
// stderr as "what: why", once.
void ReadBounded(HostDocument& doc, std::uint64_t since, const std::string& what,
                 const std::function<void()>& body) {
  const auto tell = [&what, outermost = gReadings == 0](ErrorCode code) {
    if (outermost) std::fprintf(stderr, "%s: %s\n", what.c_str(), ReadFailure(code).c_str());
  };
  try {
    const ReadingBound bound(doc, since);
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

}  // namespace

// A page's reading begins with its first pass while the page is acquired; one not acquired is
// read pass by pass.
void ReadPageBounded(HostDocument& doc, HostPage& page, const std::function<void()>& body) {
  std::uint64_t since = WallMilliseconds();
  if (page.acquired > 0) {
    if (!page.readSince) page.readSince = since;
    since = *page.readSince;
  }
  ReadBounded(doc, since, "page " + std::to_string(page.index + 1), body);
}

void ListFontsBounded(HostDocument& doc, const std::function<void()>& body) {
  ReadBounded(doc, WallMilliseconds(), "font list", body);
}
