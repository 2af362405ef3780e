#include <gtest/gtest.h>
#include <signal.h>

#include "platform/win/Dde.h"
#include "tests/support/ServedClient.h"
#include "tests/support/TestHost.h"

namespace {

int gCommandsRun = 0;

// The first command is under way when SIGTERM comes.
std::uintptr_t Callback(unsigned type, unsigned, DdeConversation, DdeString, DdeString, DdeData,
                        std::uintptr_t, std::uintptr_t) {
  if (type == kDdeConnect) return 1;
  if (type != kDdeExecute) return 0;
  if (++gCommandsRun == 1) raise(SIGTERM);
  return kDdeAck;
}

TEST(DdeServeTest, SigtermDuringACommandEndsTheServerOnceThatCommandIsAnswered) {
  TestHost test;
  // Both commands arrive before the first runs; the second must not start.
  ServeOneClient(test.host(), &Callback, {"first", "second"}, {kDdeAck});
  EXPECT_EQ(gCommandsRun, 1);
}

}  // namespace
