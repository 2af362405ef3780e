// Drives the automation service in process on the stand-in host, as a client script would: opens a
// PDF, makes a full-page text zone on every page, extracts them all as text into a file and closes
// the document. Prints the wall time of each step. The service's fixed waits are counted, not
// slept, and printed apart. Run it under /usr/bin/time for the peak memory (bench/extract_pages.sh
// does).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/hostapi/AcroView.h"
#include "platform/hostapi/PDModel.h"
#include "platform/win/Clock.h"
#include "tests/support/AutomationSession.h"

namespace {

// Records each wait the service asks for and returns at once.
class CCountingClock : public CManualClock {
 public:
  void Sleep(std::uint32_t milliseconds) override {
    ++waits_;
    CManualClock::Sleep(milliseconds);
  }
  int Waits() const { return waits_; }

 private:
  int waits_ = 0;
};

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: extract_pages_bench FILE.pdf OUT.txt\n");
    return 2;
  }
  const std::string pdf = std::filesystem::absolute(argv[1]).string();
  const std::string out = std::filesystem::absolute(argv[2]).string();
  const Clock::time_point start = Clock::now();
  CCountingClock clock;
  CAutomationSession session(&clock, StoredZonesUse::Ignored);
  if (session.conversation == 0) {
    std::fprintf(stderr, "the automation service did not start\n");
    return 1;
  }
  const double setUp = MillisecondsSince(start);

  Clock::time_point step = Clock::now();
  if (!session.Execute("openpdf;" + pdf + ";qrn;")) {
    std::fprintf(stderr, "openpdf failed: %s\n", pdf.c_str());
    return 1;
  }
  const int pages = CallHost<pdmodel::PageCount>(
      CallHost<acroview::ViewDocument>(CallHost<acroview::ActiveView>()));
  const double open = MillisecondsSince(step);

  step = Clock::now();
  for (int page = 0; page < pages; ++page) {
    if (!session.Execute("set;" + std::to_string(page) + ";0;0;100;100;1;150;3;qrn;")) {
      std::fprintf(stderr, "set failed on page %d\n", page);
      return 1;
    }
  }
  const double zones = MillisecondsSince(step);

  step = Clock::now();
  if (!session.Execute("extract;0;" + out + ";qrn;")) {
    std::fprintf(stderr, "extract failed: %s\n", out.c_str());
    return 1;
  }
  const double extract = MillisecondsSince(step);

  step = Clock::now();
  const bool closed = session.Execute("closepdf;0;qrn;") != 0;
  const double close = MillisecondsSince(step);
  if (!closed) {
    std::fprintf(stderr, "closepdf failed\n");
    return 1;
  }

  const auto bytes = static_cast<std::uintmax_t>(std::filesystem::file_size(out));
  std::printf("pages %d, text %ju bytes\n", pages, bytes);
  std::printf(
      "  set up %.1f ms, openpdf %.1f ms, %d x set %.1f ms, extract %.1f ms, closepdf %.1f ms\n",
      setUp, open, pages, zones, extract, close);
  const double total = MillisecondsSince(start);
  std::printf("  in process, waits excluded: %.1f ms (%.3f ms per page)\n", total, total / pages);
  std::printf("  fixed waits counted, not slept: %d, %ju ms\n", clock.Waits(),
              static_cast<std::uintmax_t>(clock.SleptMilliseconds()));
  return 0;
}
