// One open document of the viewer stand-in: the engine's document, its reference count and flags,
// the Cos values it has handed out and the pages acquired from it.
#pragma once

#include <mupdf/pdf.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/host/CosHandleTable.h"
#include "platform/host/DocumentChanges.h"
#include "platform/host/DocumentFile.h"
#include "platform/host/DrawingProgram.h"
#include "platform/host/EngineMemory.h"
#include "platform/host/LoadedFonts.h"
#include "platform/host/PageTree.h"
#include "platform/host/ResourceHandleTable.h"
#include "platform/hostapi/PDModel.h"

// An acquired page; it stays until its document closes, so a released handle never dangles.
struct HostPage {
  std::int32_t index;
  pdf_obj* dict;  // kept
  std::int32_t acquired;
  // When the reading under way began (WallMilliseconds), until the last acquisition is released.
  std::optional<std::uint64_t> readSince;
};

class HostDocument {
 public:
  // Opens the file fileName led to, found (FollowFinalLinks), with the empty user password. Raises
  // kErrDocNotFile at once, never blocking, for anything but a regular file (a FIFO, a device, a
  // folder), kErrDocNotPdf for a file that cannot be read or that the engine cannot open, and
  // kErrDocNeedsPassword for one that needs a user password. The file opened is remembered by its
  // folder, its name there and its identity: that is the file the document saves over. What the
  // engine holds for the document is charged to account while a budget scope names it.
  HostDocument(fz_context* ctx, std::uint32_t id, PathHandle path, const std::string& fileName,
               const FolderEntry& found, EngineAccountHandle account);
  ~HostDocument();
  HostDocument(const HostDocument&) = delete;
  HostDocument& operator=(const HostDocument&) = delete;

  std::uint32_t Id() const { return id_; }
  DocHandle Handle() const;
  CosDocHandle CosHandle() const;
  PathHandle Path() const { return path_; }
  const std::string& FileName() const { return fileName_; }
  // True when target names the file the document was opened from: the same name in its folder.
  bool IsAt(const FolderEntry& target) const { return onDisk_.IsAt(target); }
  fz_context* Context() const { return ctx_; }
  // The engine memory the document holds, to name in a budget scope (EngineBudget).
  CEngineAccount& Account() { return *account_; }
  pdf_document* Pdf() const { return pdf_.get(); }
  // The opened file the engine reads the document from.
  int FileDescriptor() const { return fileno(file_.get()); }
  CosHandleTable& CosHandles() { return cosHandles_; }
  ResourceHandleTable& Fonts() { return fonts_; }
  ResourceHandleTable& XObjects() { return xobjects_; }
  LoadedFonts& EngineFonts() { return loadedFonts_; }
  // What the document's drawing program lacks of the document.
  CDocumentChanges& Changes() { return changes_; }
  // The document's drawing program, started at its first drawing.
  CDrawingProgram& Drawing() { return drawing_; }

  void AddReference() { ++references_; }
  // True when that was the last reference.
  bool DropReference() { return --references_ == 0; }
  int References() const { return references_; }

  std::int32_t Flags() const { return flags_; }
  void SetFlags(std::int32_t flags) { flags_ |= flags; }
  // The permission bits of the encryption; all bits for an unencrypted document.
  std::int32_t Permissions() const { return permissions_; }

  // The pages really reachable in the page tree (its /Count entries are not trusted). Listing them
  // is a reading (ReadingBound): raises kErrNoMemory when it takes the document beyond its budget,
  // kErrReadingTooLong past the reading's deadline, kErrReadingStopped once the host is told to
  // stop; the next call lists them again.
  std::int32_t PageCount();
  // The page's dictionary; null for an index outside the document.
  pdf_obj* PageObject(std::int32_t index);
  // Null for an index outside the document.
  HostPage* AcquirePage(std::int32_t index);
  static PageHandle PageHandleOf(std::uint32_t docId, std::int32_t index);
  // Null unless the handle names a page acquired from this document.
  HostPage* FindPage(PageHandle page);
  // After a change of the page tree: every acquired page is let go, so old handles are refused.
  void ForgetPages();

  // Saves over the document's own file in the folder it was found in at the open (DocumentFile):
  // only while the folder's name still leads there and the file is as it was opened or last saved,
  // its bytes and attributes untouched by anyone else. Otherwise raises kErrDocChanged, and
  // nothing is written. Then as SaveAs; saves of the file from other processes wait their turn, a
  // few seconds at most (kErrDocBusy).
  void Save();
  // Sends the about-to-be-written notification, then writes the whole document to a temporary file
  // beside target and renames it over target, keeping its owner and mode (ReplaceFileAtomically).
  // Raises kErrDocWrite when the file cannot be written, kErrDocReadOnly, kErrDocOwner or
  // kErrDocDenied when it is refused; target is then unchanged. Clears kDocModified. A target whose
  // final links lead to the document's own file is saved as Save does. The handlers and the writing
  // are held to the document's budget (kErrNoMemory) and end once the host is told to stop
  // (kErrReadingStopped); either leaves target unchanged and the document as it was, edits and all,
  // for a later save.
  void SaveAs(const std::string& target);

 private:
  struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  struct PdfDrop {
    fz_context* ctx;
    void operator()(pdf_document* doc) const { pdf_drop_document(ctx, doc); }
  };

  void ReadPermissions();
  void WriteTo(int fd, const EngineBudget& budget);

  EngineAccountHandle account_;  // first: the document's blocks are freed into it
  fz_context* ctx_;
  std::uint32_t id_;
  PathHandle path_;
  std::string fileName_;
  std::unique_ptr<std::FILE, FileClose> file_;  // before pdf_: the document reads from it
  DocumentFile onDisk_;                         // the file opened, as it was opened or last saved
  std::unique_ptr<pdf_document, PdfDrop> pdf_;
  CosHandleTable cosHandles_;  // after pdf_: its objects go before the document
  ResourceHandleTable fonts_{ctx_};
  ResourceHandleTable xobjects_{ctx_};
  LoadedFonts loadedFonts_{ctx_};  // after pdf_: its fonts go before the document
  PageTree pageTree_{ctx_};
  std::unordered_map<std::int32_t, std::unique_ptr<HostPage>> pages_;
  int references_ = 1;
  std::int32_t flags_ = 0;
  std::int32_t permissions_ = -1;
  CDocumentChanges changes_{ctx_, fileno(file_.get())};
  CDrawingProgram drawing_;  // last: the program ends before what it was handed goes
};
