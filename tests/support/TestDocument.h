// Documents opened through the host's entries, as the plug-in opens them, and closed at scope end.
#pragma once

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
