#include "platform/host/HostDocument.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/host/AtomicFile.h"
#include "platform/host/DocumentFile.h"
#include "platform/host/DocumentStream.h"
#include "platform/host/EngineCall.h"
#include "platform/host/Host.h"
#include "platform/host/ReadingBound.h"
#include "platform/host/SaveFailure.h"
#include "platform/host/StopFlag.h"
#include "platform/hostapi/AcroView.h"
#include "platform/win/AtomicFile.h"

static_assert(sizeof(void*) >= 8, "page handles carry the document id and the page index");

namespace {

// Opening without blocking and checking the opened file itself: a FIFO would wait for a writer and
// a device would feed the engine without end.
std::FILE* OpenRegularFile(const FolderEntry& found) {
  const int fd = openat(found.folder.Get(), found.name.c_str(),
                        O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) Host::Raise(kErrDocNotPdf);
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    Host::Raise(kErrDocNotFile);
  }
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    close(fd);
    Host::Raise(kErrNoMemory);
  }
  return file;
}

// The file the engine writes into, and how far it has written: a FIFO or a device written in
// place cannot tell where it is.
struct OutputFile {
  int fd;
  std::int64_t at = 0;
  int error = 0;  // errno of the write that failed
};

// The engine's output into a file the host opened; a short write (a full disk) is an engine error,
// and so is the host told to stop, since writing a large document takes long.
void WriteAll(fz_context* ctx, void* state, const void* data, size_t size) {
  if (HostStopRequested()) fz_throw(ctx, FZ_ERROR_GENERIC, "the host was told to stop");
  OutputFile& file = *static_cast<OutputFile*>(state);
  if (const int error = ::WriteAll(file.fd, data, size)) {
    file.error = error;
    fz_throw(ctx, FZ_ERROR_GENERIC, "cannot write: %s", std::strerror(error));
  }
  file.at += static_cast<std::int64_t>(size);
}

// The writer asks where it is, to list each object's offset.
std::int64_t Tell(fz_context*, void* state) { return static_cast<OutputFile*>(state)->at; }

void Seek(fz_context* ctx, void* state, std::int64_t offset, int whence) {
  OutputFile& file = *static_cast<OutputFile*>(state);
  const off_t at = lseek(file.fd, offset, whence);
  if (at < 0) fz_throw(ctx, FZ_ERROR_GENERIC, "cannot seek: %s", std::strerror(errno));
  file.at = at;
}

}  // namespace

HostDocument::HostDocument(fz_context* ctx, std::uint32_t id, PathHandle path,
                           const std::string& fileName, const FolderEntry& found,
                           EngineAccountHandle account)
    : account_(std::move(account)),
      ctx_(ctx),
      id_(id),
      path_(path),
      fileName_(fileName),
      file_(OpenRegularFile(found)),
      onDisk_(fileName, found, fileno(file_.get())),
      pdf_(nullptr, PdfDrop{ctx}),
      cosHandles_(ctx) {
  pdf_document* doc = nullptr;
  EngineCall(ctx_, kErrDocNotPdf, [&] {
    fz_stream* stream = OpenDocumentStream(ctx_, fileno(file_.get()));
    fz_try(ctx_) { doc = pdf_open_document_with_stream(ctx_, stream); }
    fz_always(ctx_) { fz_drop_stream(ctx_, stream); }
    fz_catch(ctx_) { fz_rethrow(ctx_); }
  });
  pdf_.reset(doc);
  int needsPassword = 0;
  EngineCall(ctx_, kErrDocNotPdf, [&] {
    needsPassword = pdf_needs_password(ctx_, doc) && !pdf_authenticate_password(ctx_, doc, "");
  });
  if (needsPassword) Host::Raise(kErrDocNeedsPassword);
  ReadPermissions();
}

HostDocument::~HostDocument() {
  for (auto& [index, page] : pages_) pdf_drop_obj(ctx_, page->dict);
}

DocHandle HostDocument::Handle() const {
  return reinterpret_cast<DocHandle>(static_cast<std::uintptr_t>(id_));
}

CosDocHandle HostDocument::CosHandle() const {
  return reinterpret_cast<CosDocHandle>(static_cast<std::uintptr_t>(id_));
}

void HostDocument::ReadPermissions() {
  int encrypted = 0;
  int permissions = -1;
  EngineCall(ctx_, kErrDocNotPdf, [&] {
    encrypted = pdf_dict_get(ctx_, pdf_trailer(ctx_, pdf_.get()), PDF_NAME(Encrypt)) != nullptr;
    if (encrypted) permissions = pdf_document_permissions(ctx_, pdf_.get());
  });
  permissions_ = encrypted ? permissions : -1;
}

// A tree of a few objects may expand to millions of entries, and a damaged file's objects are found
// as the walk asks for them: it is a reading, held to its bounds.
std::int32_t HostDocument::PageCount() {
  if (!pageTree_.Listed()) {
    const ReadingBound bound(*this);
    const auto raiseIfEnded = [&] {
      RaiseIfHostStopped();
      bound.RaiseIfPassed();
    };
    try {
      pageTree_.List(pdf_.get());
      raiseIfEnded();
    } catch (const HostError&) {
      pageTree_.Clear();
      raiseIfEnded();
      throw;
    }
  }
  return pageTree_.Count();
}

pdf_obj* HostDocument::PageObject(std::int32_t index) {
  return index >= 0 && index < PageCount() ? pageTree_.Page(index) : nullptr;
}

PageHandle HostDocument::PageHandleOf(std::uint32_t docId, std::int32_t index) {
  const std::uintptr_t value =
      (static_cast<std::uintptr_t>(docId) << 32) | static_cast<std::uint32_t>(index + 1);
  return reinterpret_cast<PageHandle>(value);
}

HostPage* HostDocument::AcquirePage(std::int32_t index) {
  if (index < 0 || index >= PageCount()) return nullptr;
  if (auto found = pages_.find(index); found != pages_.end()) {
    ++found->second->acquired;
    return found->second.get();
  }
  auto page = std::make_unique<HostPage>(HostPage{index, nullptr, 1, {}});
  pdf_obj* dict = pdf_keep_obj(ctx_, pageTree_.Page(index));
  page->dict = dict;
  HostPage* kept = page.get();
  try {
    pages_.emplace(index, std::move(page));
  } catch (...) {
    pdf_drop_obj(ctx_, dict);
    throw;
  }
  return kept;
}

HostPage* HostDocument::FindPage(PageHandle page) {
  const auto value = reinterpret_cast<std::uintptr_t>(page);
  if ((value >> 32) != id_) return nullptr;
  const auto found = pages_.find(static_cast<std::int32_t>(value & 0xFFFFFFFFu) - 1);
  return found == pages_.end() ? nullptr : found->second.get();
}

void HostDocument::ForgetPages() {
  for (auto& [index, page] : pages_) pdf_drop_obj(ctx_, page->dict);
  pages_.clear();
  pageTree_.Clear();
}

// Checked before the handlers are told, and again under the folder's lock, which is not held
// while they run.
void HostDocument::Save() {
  onDisk_.CheckUnchanged();
  const EngineBudget budget(*account_);
  Host::Current().Notifications().Send(kNotifyDocumentWillSave, Handle());
  CDocumentChanges::Written written;
  onDisk_.Replace([&](int fd) {
    WriteTo(fd, budget);
    written = CDocumentChanges::Write(*this, fd);
  });
  changes_.Saved(std::move(written));
  flags_ &= ~kDocModified;
}

// The target is looked up once: what it was found to be is what is compared and replaced.
void HostDocument::SaveAs(const std::string& target) {
  if (target == fileName_) return Save();
  std::optional<FolderEntry> found = FollowFinalLinks(target);
  if (!found) Host::Raise(RefusalOf(errno));
  if (onDisk_.IsAt(*found)) return Save();
  const EngineBudget budget(*account_);
  Host::Current().Notifications().Send(kNotifyDocumentWillSave, Handle());
  CDocumentChanges::Written written;
  ReplaceFileAtomically(std::move(*found), [&](int fd) {
    WriteTo(fd, budget);
    written = CDocumentChanges::Write(*this, fd);
  });
  changes_.Saved(std::move(written));
  flags_ &= ~kDocModified;
}

// Into the file the caller made: the engine never removes a file and makes it again under a name
// someone else could take in between. The handlers guard their work and the engine may recover
// from a failed read, so a stop or the budget run out is looked for before and after the writing.
void HostDocument::WriteTo(int fd, const EngineBudget& budget) {
  const auto raiseIfEnded = [&] {
    RaiseIfHostStopped();
    if (budget.RanOut()) Host::Raise(kErrNoMemory);
  };
  raiseIfEnded();
  OutputFile file{fd};
  try {
    EngineCall(ctx_, kErrDocWrite, [&] {
      fz_output* out = fz_new_output(ctx_, 8192, &file, &WriteAll, nullptr, nullptr);
      out->seek = &Seek;
      out->tell = &Tell;
      fz_try(ctx_) {
        pdf_write_options options = pdf_default_write_options;
        pdf_write_document(ctx_, pdf_.get(), out, &options);
        fz_close_output(ctx_, out);
      }
      fz_always(ctx_) { fz_drop_output(ctx_, out); }
      fz_catch(ctx_) { fz_rethrow(ctx_); }
    });
  } catch (const HostError& error) {
    raiseIfEnded();
    // The system's reason, such as a full disk, rather than the engine's failure.
    if (error.code == kErrDocWrite && file.error != 0) Host::Raise(WriteFailureOf(file.error));
    throw;
  }
  raiseIfEnded();
}
