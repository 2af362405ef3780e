// Documents opened through the host's entries, as the plug-in opens them, and closed at scope end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/hostapi/HostFrame.h"
#include "platform/hostapi/PDModel.h"

inline DocHandle OpenHostDocument(const std::string& path) {
  const FileSystemHandle fileSystem = CallHost<acrosupport::DefaultFileSystem>(0, 0);
  return CallHost<pdmodel::OpenDocument>(
      CallHost<acrosupport::PathFromText>(path.c_str(), fileSystem), fileSystem);
}

class TestDocument {
 public:
  explicit TestDocument(const std::string& path) : doc_(OpenHostDocument(path)) {}
  ~TestDocument() {
    RunGuarded([&] { CallHost<pdmodel::CloseDocument>(doc_); });
  }
  TestDocument(const TestDocument&) = delete;
  TestDocument& operator=(const TestDocument&) = delete;

  DocHandle doc() const { return doc_; }
  CosDocHandle cos() const { return CallHost<pdmodel::CosDocument>(doc_); }
  // The page's dictionary; the page is released again at once (its dictionary value stays valid).
  CosValue PageDict(int index) const {
    PageHandle page = CallHost<pdmodel::AcquirePage>(doc_, index);
    const CosValue dict = CallHost<pdmodel::PageDictionary>(page);
    CallHost<pdmodel::ReleasePage>(page);
    return dict;
  }

 private:
  DocHandle doc_;
};

// A new folder, removed with everything in it at scope end.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vesk-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
      throw std::filesystem::filesystem_error("mkdtemp", std::error_code());
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
