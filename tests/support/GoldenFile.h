// Whole outputs compared byte for byte with files under tests/golden; setting VESK_UPDATE_GOLDEN
// rewrites the files instead.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

// The bytes of a golden file; name: its path below tests/golden.
inline std::string GoldenText(const std::string& name) {
  std::ifstream file(std::string(VESK_TEST_GOLDEN_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void ExpectGolden(const std::string& name, std::string_view bytes) {
  const std::string path = std::string(VESK_TEST_GOLDEN_DIR) + "/" + name;
  if (std::getenv("VESK_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  EXPECT_EQ(std::string(bytes), GoldenText(name)) << name;
}
