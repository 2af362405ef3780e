// Whole outputs compared byte for byte with files under tests/golden; setting VESK_UPDATE_GOLDEN
// rewrites the files instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

// name: the file's path below tests/golden.
inline void ExpectGolden(const std::string& name, std::string_view bytes) {
  const std::string path = std::string(VESK_TEST_GOLDEN_DIR) + "/" + name;
  if (std::getenv("VESK_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return;
  }
  std::ifstream file(path, std::ios::binary);
  ASSERT_TRUE(file) << path;
  std::string expected((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(std::string(bytes), expected) << name;
}
