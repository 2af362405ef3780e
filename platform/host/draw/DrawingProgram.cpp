// vesk-draw: one open document's drawings, apart from the host's heap. The host starts it with the
// document's file, its socket and its changes at the descriptors of DrawingRequest.h, and as
// arguments its own process id and the bytes of the file the document keeps. The program opens the
// document once, then draws each request in a child of its own until the host closes the socket.
#include <mupdf/pdf.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/host/DrawingRequest.h"
#include "platform/host/EngineMemory.h"
#include "platform/host/draw/DocumentSource.h"
#include "platform/host/draw/DrawingChild.h"
#include "platform/host/draw/MemoryWatch.h"

namespace {

// The next request and its pixels' descriptor (-1 when none came with it); false once the host
// closed its end or sent something else.
bool ReceiveRequest(DrawingRequest& request, int& pixels) {
  iovec data{&request, sizeof request};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  ssize_t got = 0;
  do {
    got = recvmsg(kDrawingChannelFd, &message, MSG_CMSG_CLOEXEC);
  } while (got < 0 && errno == EINTR);
  pixels = -1;
  const cmsghdr* passed = CMSG_FIRSTHDR(&message);
  if (passed != nullptr && passed->cmsg_type == SCM_RIGHTS) {
    std::memcpy(&pixels, CMSG_DATA(passed), sizeof pixels);
  }
  return got == static_cast<ssize_t>(sizeof request) && (message.msg_flags & MSG_TRUNC) == 0;
}

pdf_document* OpenDocument(fz_context* ctx, std::int64_t kept) {
  fz_stream* volatile source = nullptr;
  pdf_document* volatile doc = nullptr;
  fz_try(ctx) {
    source = OpenDocumentSource(ctx, kDrawingDocumentFd, kept, kDrawingChangesFd);
    doc = pdf_open_document_with_stream(ctx, source);
  }
  fz_always(ctx) { fz_drop_stream(ctx, source); }  // the document keeps its own reference
  fz_catch(ctx) {}
  return doc;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  // A host killed outright takes its drawing program with it; the check covers a host gone before.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != std::atol(argv[1])) return 1;
  // The host's stop handlers are its own: the program simply ends on these.
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  EngineMemory memory;
  CMemoryWatch watch(memory.Allocator());
  fz_context* ctx = fz_new_context(watch.Allocator(), nullptr, gEngineBudget);
  if (ctx == nullptr) return 1;
  watch.WatchMessages(ctx);
  pdf_document* doc = nullptr;
  {
    const EngineBudget budget(memory);
    doc = OpenDocument(ctx, std::atoll(argv[2]));
  }
  DrawingRequest request{};
  int pixels = -1;
  while (ReceiveRequest(request, pixels)) {
    const DrawingEnd end = doc == nullptr || pixels < 0
                               ? DrawingEnd::kFailed
                               : DrawInChild(ctx, doc, memory, watch, request, pixels);
    if (pixels >= 0) close(pixels);
    if (send(kDrawingChannelFd, &end, sizeof end, MSG_NOSIGNAL) != sizeof end) break;
  }
  pdf_drop_document(ctx, doc);
  fz_drop_context(ctx);
  return 0;
}
