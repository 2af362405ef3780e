// vesk-draw: one open document's drawings, apart from the host's heap. The host starts it with the
// document's file and its socket at the descriptors of DrawingRequest.h, and as arguments its own
// process id, the bytes of the file to read and the shared segment of what the file lacks
// (DocumentChanges): its tail's bytes, then its changed objects' bytes; and the engine budget of
// its opening, what the document's budget leaves beside what the host holds of it. The program
// opens the document once, then draws each request in a child of its own until the host closes the
// socket.
#include <mupdf/pdf.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/host/DrawingRequest.h"
#include "platform/host/EngineMemory.h"
#include "platform/host/StderrDrops.h"
#include "platform/host/draw/ChangedObjects.h"
#include "platform/host/draw/DocumentSource.h"
#include "platform/host/draw/DrawingChild.h"
#include "platform/host/draw/MemoryWatch.h"

namespace {

// The next request; false once the host closed its end or sent something else.
bool ReceiveRequest(DrawingRequest& request) {
  ssize_t got = 0;
  do {
    got = recv(kDrawingChannelFd, &request, sizeof request, MSG_TRUNC);
  } while (got < 0 && errno == EINTR);
  return got == static_cast<ssize_t>(sizeof request);
}

// The file's first kept bytes and the tail after them, with the objects put in; null when it
// cannot be opened so.
pdf_document* OpenDocument(fz_context* ctx, std::int64_t kept, const unsigned char* tail,
                           std::size_t tailBytes, const unsigned char* objects,
                           std::size_t objectBytes) {
  fz_stream* volatile source = nullptr;
  pdf_document* volatile doc = nullptr;
  fz_try(ctx) {
    source = OpenDocumentSource(ctx, kDrawingDocumentFd, kept, tail, tailBytes);
    doc = pdf_open_document_with_stream(ctx, source);
    if (!PutChangedObjects(ctx, doc, objects, objectBytes))
      fz_throw(ctx, FZ_ERROR_GENERIC, "the host's changes cannot be read");
  }
  fz_always(ctx) { fz_drop_stream(ctx, source); }  // the document keeps its own reference
  fz_catch(ctx) {
    pdf_drop_document(ctx, doc);
    doc = nullptr;
  }
  return doc;
}

}  // namespace

int main(int argc, char** argv) {
  // The host's pid, the bytes of the file to read, the segment of the changes, the bytes of their
  // tail and of their objects, and the engine budget of the opening.
  if (argc != 7) return 2;
  // A host killed outright takes its drawing program with it; the check covers a host gone before.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != std::atol(argv[1])) return 1;
  // The host's stop handlers are its own: the program simply ends on these.
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  LetStderrDropWhenFull();
  EngineMemory memory;
  CMemoryWatch watch(memory.Allocator());
  fz_context* ctx = fz_new_context(watch.Allocator(), nullptr, gEngineBudget);
  if (ctx == nullptr) return 1;
  watch.WatchMessages(ctx);
  // Mapped for the program's life; the segment is marked for removal already.
  void* changes = shmat(std::atoi(argv[3]), nullptr, SHM_RDONLY);
  if (changes == reinterpret_cast<void*>(-1)) return 1;
  pdf_document* doc = nullptr;
  {
    gEngineBudget = static_cast<std::size_t>(std::atoll(argv[6]));
    const EngineBudget budget(memory);
    const auto* tail = static_cast<const unsigned char*>(changes);
    const auto tailBytes = static_cast<std::size_t>(std::atoll(argv[4]));
    doc = OpenDocument(ctx, std::atoll(argv[2]), tail, tailBytes, tail + tailBytes,
                       static_cast<std::size_t>(std::atoll(argv[5])));
    fz_flush_warnings(ctx);
    watch.Warnings().End();  // each drawing's child starts with the whole budget
  }
  DrawingRequest request{};
  while (ReceiveRequest(request)) {
    const DrawingEnd end =
        doc == nullptr ? DrawingEnd::kFailed : DrawInChild(ctx, doc, memory, watch, request);
    if (send(kDrawingChannelFd, &end, sizeof end, MSG_NOSIGNAL) != sizeof end) break;
  }
  pdf_drop_document(ctx, doc);
  fz_drop_context(ctx);
  return 0;
}
