// A stop requested while an output is written ends the write before its next piece, and within a
// large piece before its next megabyte: the write fails with EINTR, the target stays as it was and
// no temporary file is left. Run to its end, the write of a bitmap of hundreds of megabytes would
// hold a host told to stop for seconds.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/AtomicFile.h"
#include "tests/support/FolderListing.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StopAtQuestion.h"

namespace {

constexpr int kStopAt = 2;  // the question the stop answers first

TEST(WriteStopTest, AStopEndsAWriteAndLeavesTheTargetAsItWas) {
  ScratchFolder folder;
  const std::string target = folder.File("zone.bmp");
  std::ofstream(target) << "the file before";
  const auto before = FolderListing(folder.path());
  const std::string piece(64 * 1024, 'p');
  const std::string large(3 * 1024 * 1024 + 1, 'l');
  struct Case {
    const char* what;
    std::function<int()> write;  // 0, or why the write failed
  };
  const Case cases[] = {
      {"pieces",
       [&] {
         CAtomicFile file(target);
         for (int i = 0; i < 5; ++i) file.Append(piece);
         return file.Commit() ? 0 : file.Error();
       }},
      {"one large piece",
       [&] { return WriteFileAtomically(target, large.data(), large.size()) ? 0 : errno; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      const StopAtQuestion stop(kStopAt);
      EXPECT_EQ(c.write(), EINTR);
      EXPECT_EQ(stop.Questions(), kStopAt) << "a step ran after the stop";
    }
    EXPECT_EQ(FolderListing(folder.path()), before);
  }
}

}  // namespace
