// What the host changed in a document and has not saved, as bytes that a reader of the document's
// file takes after the file's first bytes: how the host's edits reach a drawing made apart from it.
#pragma once

#include <cstdint>
#include <string>

class HostDocument;

struct DocumentChanges {
  std::int64_t kept;  // the bytes of the file read before the changes
  std::string bytes;

  bool operator==(const DocumentChanges&) const = default;
};

// Nothing past the file for a document without unsaved changes; else the whole document as the
// host holds it, in place of the file. Leaves the document as it was. Raises kErrNoMemory when
// writing takes the engine beyond its budget and kErrDocWrite when the engine cannot write it.
DocumentChanges PendingChanges(HostDocument& doc);
