#include <string>
#include <vector>

#include "tests/automation/AutomationFixture.h"
#include "tests/support/HeapInUse.h"

namespace {

// A client that runs for months sends the same few commands again and again: once the first
// cycles have filled the caches, the host must hold no more after thousands of them. Every
// extraction shows progress windows and every zone made or removed marks its area for repainting;
// nothing of them may stay.
TEST_F(AutomationServiceTest, ThousandsOfCyclesOfSetExtractAndRemoveHoldNoMoreMemory) {
  ASSERT_EQ(Execute("openpdf;" + kExamples + "paragraphs.pdf;qrn;"), kDdeAck);
  const std::vector<std::string> commands = {"set;0;10;40;90;90;1;150;3;qrn;",
                                             "extract;0;" + folder.File("soak.txt") + ";qrn;",
                                             "removeallzones;",
                                             "set;0;10;40;30;60;4;72;0;qrn;",
                                             "extract;1;" + folder.File("soak.bmp") + ";qrn;",
                                             "removeallzones;"};
  const auto cycle = [&] {
    for (const std::string& command : commands) ASSERT_EQ(Execute(command), kDdeAck) << command;
  };
  for (int i = 0; i < 100; ++i) ASSERT_NO_FATAL_FAILURE(cycle());
  const std::size_t before = HeapBytesInUse();
  constexpr int kCycles = 1000;
  for (int i = 0; i < kCycles; ++i) ASSERT_NO_FATAL_FAILURE(cycle());
  const std::size_t after = HeapBytesInUse();
  // 16 bytes a cycle fail this; what the allocator's own rounding may leave stays well within it.
  EXPECT_LT(after, before + 16 * 1024) << (after - before) / kCycles << " bytes a cycle";
}

}  // namespace
