// Whole outputs compared byte for byte with golden files under tests/golden. A mismatch leaves the
// output beside the golden file as <golden>.actual and fails with the first line that differs;
// VESK_UPDATE_GOLDEN=1 rewrites the golden files with the outputs instead.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace golden_file {

inline std::optional<std::string> Read(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline bool Write(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file.flush());
}

// The line holding offset, at most 60 bytes either side of it, with control bytes and bytes outside
// ASCII shown as \xNN.
inline std::string LineAt(std::string_view bytes, std::size_t offset) {
  if (offset >= bytes.size()) return "(end of file)";
  const std::size_t before = offset == 0 ? std::string_view::npos : bytes.rfind('\n', offset - 1);
  const std::size_t first = before == std::string_view::npos ? 0 : before + 1;
  const std::size_t end = std::min(bytes.find('\n', offset), bytes.size());
  const std::size_t from = std::max(first, offset < 60 ? 0 : offset - 60);
  const std::size_t to = std::min(end, offset + 60);
  std::string shown = from > first ? "..." : "";
  for (const char c : bytes.substr(from, to - from)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    }
  }
  return to < end ? shown + "..." : shown;
}

// Where two outputs first differ: line number, byte offset and both lines.
inline std::string FirstDifference(std::string_view expected, std::string_view actual) {
  const auto [e, a] = std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
  const auto offset = static_cast<std::size_t>(e - expected.begin());
  const auto line = std::count(expected.begin(), e, '\n') + 1;
  return "first difference at line " + std::to_string(line) + " (byte " + std::to_string(offset) +
         ", sizes " + std::to_string(expected.size()) + " and " + std::to_string(actual.size()) +
         ")\n- " + LineAt(expected, offset) + "\n+ " + LineAt(actual, offset);
}

}  // namespace golden_file

// Whether output is the golden file's content; name: its path below tests/golden.
inline ::testing::AssertionResult MatchesGolden(const std::string& name, std::string_view output) {
  const std::filesystem::path path = std::filesystem::path(VESK_TEST_GOLDEN_DIR) / name;
  std::filesystem::path actualPath = path;
  actualPath += ".actual";
  const char* update = std::getenv("VESK_UPDATE_GOLDEN");
  if (update != nullptr && *update != '\0') {
    std::filesystem::remove(actualPath);
    if (!golden_file::Write(path, output)) {
      return ::testing::AssertionFailure() << "cannot write " << path;
    }
    return ::testing::AssertionSuccess();
  }
  const std::optional<std::string> expected = golden_file::Read(path);
  if (expected && *expected == output) {
    std::filesystem::remove(actualPath);  // from an earlier failing run
    return ::testing::AssertionSuccess();
  }
  golden_file::Write(actualPath, output);
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  if (!expected) {
    failure << "no golden file " << path;
  } else {
    failure << "output differs from " << path << ", "
            << golden_file::FirstDifference(*expected, output);
  }
  return failure << "\nthe output is in " << actualPath
                 << "; VESK_UPDATE_GOLDEN=1 rewrites the golden file";
}
