// A fresh folder under the system's temporary folder, removed with everything in it.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Owns one folder made by mkdtemp. Copying is deleted, so exactly one object removes each folder.
class ScratchFolder {
 public:
  ScratchFolder() {
    // mkdtemp fills the trailing Xs of the pattern in place, so the pattern is a mutable string
    // that then becomes the path.
    std::string pattern = (std::filesystem::temp_directory_path() / "vesk-test-XXXXXX").string();
    // A failure throws with errno, so no object exists without its folder.
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::filesystem::filesystem_error("mkdtemp",
                                              std::error_code(errno, std::generic_category()));
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // Errors are swallowed because a destructor must not throw.
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

  void Write(const std::string& name, const std::string& bytes) const {
    // Binary mode writes the bytes unchanged and replaces any file of that name. The temporary
    // stream closes at the end of the statement.
    std::ofstream(path_ / name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    // Reads the whole file; a missing file gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path path_;
};
