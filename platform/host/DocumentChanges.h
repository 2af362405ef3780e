// What a document's drawing program is handed beside the file it reads: only what that file lacks
// of the document as the host holds it, so that a drawing never costs a writing of the document.
#pragma once

#include <mupdf/fitz.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/host/DrawingRequest.h"
#include "platform/win/UniqueFd.h"

class HostDocument;

struct DocumentChanges {
  int file = -1;          // the descriptor the program reads the document from
  std::int64_t kept = 0;  // the bytes of file it reads
  // Read after them, as if the file went on: a cross-reference stream of where the host found the
  // objects of a file it repaired, so that the program need not search the file again. Owned by
  // the document's CDocumentChanges; told apart by its address.
  const unsigned char* tail = nullptr;
  std::size_t tailBytes = 0;
  // The objects the host changed since file was written, as records of kind free ("NUM f 0 0\n"),
  // object ("NUM o TEXT 0\n" then TEXT bytes of its printed value) or stream ("NUM s TEXT DATA\n"
  // then the printed dictionary and DATA bytes of its data, encoded as its filters say).
  std::string objects;

  bool operator==(const DocumentChanges&) const = default;
};

class CDocumentChanges {
 public:
  // For a document read from file, which stays the caller's.
  CDocumentChanges(fz_context* ctx, int file) : ctx_(ctx), original_(file) {}
  ~CDocumentChanges();
  CDocumentChanges(const CDocumentChanges&) = delete;
  CDocumentChanges& operator=(const CDocumentChanges&) = delete;

  // Sets changes to what doc's drawing program lacks: nothing for a document unchanged since its
  // sound file was opened or since its last save; the changed objects only otherwise; and, once
  // per document, the cross-reference of a file the host repaired. Held to the document's budget,
  // ending at deadline (WallMilliseconds) and once a stop is requested. Answers kDrawn when
  // changes is set, else kOutOfMemory, kTooLong, kStopped or kFailed (the engine failed).
  DrawingEnd Pending(HostDocument& doc, std::uint64_t deadline, DocumentChanges& changes);

  // A file doc was written into whole, and the records of what it held changed then.
  struct Written {
    CUniqueFd file;  // read only
    std::unordered_map<int, std::string> objects;
  };
  // Once doc is written whole into fd (open for writing); no file for a FIFO or a device. Raises
  // kErrDocWrite when fd cannot be opened again for reading or the engine fails, kErrNoMemory as
  // the engine runs out and kErrReadingStopped once a stop is requested.
  static Written Write(HostDocument& doc, int fd);
  // Once that file took the document's place: the program reads it from now on, if it is a file.
  void Saved(Written written);

 private:
  DrawingEnd Repaired(HostDocument& doc, std::uint64_t deadline);

  fz_context* ctx_;
  int original_;
  Written saved_;              // the file last saved, once there is one
  fz_buffer* tail_ = nullptr;  // the repaired file's cross-reference, once made
  std::int64_t tailKept_ = 0;  // the bytes of the file it follows
};
