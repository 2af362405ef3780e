#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/AtomicFile.h"
#include "tests/support/ScratchFolder.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(AtomicFile, PiecesReplaceTheFileWholeOrNotAtAll) {
  ScratchFolder scratch;
  const std::string path = scratch.File("out.txt");
  std::ofstream(path) << "an older and longer text that must not survive";
  const std::vector<std::string_view> pieces = {"one ", "", "two", std::string_view("\0three", 6)};
  ASSERT_TRUE(WriteFileAtomically(path, pieces));
  EXPECT_EQ(ReadFile(path), std::string("one two\0three", 13));

  EXPECT_FALSE(WriteFileAtomically(scratch.File("missing/out.txt"), pieces));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1)
      << "no temporary file";
}

TEST(AtomicFile, ReplacesTheTargetOnlyOnCommit) {
  ScratchFolder scratch;
  const std::string path = scratch.File("out.txt");
  std::ofstream(path) << "the user's file";
  {
    CAtomicFile file(path);
    EXPECT_TRUE(file.Append("begun"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 2);
  }
  EXPECT_EQ(ReadFile(path), "the user's file") << "dropped without a commit";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1)
      << "no temporary file";

  CAtomicFile file(path);
  EXPECT_TRUE(file.Append("first "));
  EXPECT_TRUE(file.Append("second"));
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(ReadFile(path), "first second");

  CAtomicFile nowhere(scratch.File("missing/out.txt"));
  EXPECT_FALSE(nowhere.Append("lost"));
  EXPECT_FALSE(nowhere.Commit());
}

}  // namespace
