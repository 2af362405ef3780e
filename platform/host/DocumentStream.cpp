/*
 * Adapts a file descriptor to the engine's fz_stream. ReadMore fills an 8 KB buffer with pread
 * from a tracked offset, SeekTo moves that offset and empties the buffer, and DropState frees the
 * state. A count of live COpenDeadline scopes lets ReadMore apply the reading deadline only during
 * opens, while a stop ends every read.
 */
#include "platform/host/DocumentStream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/host/ReadingBound.h"
#include "platform/host/StopFlag.h"

namespace {

// Because this is a count, the end of an inner scope leaves an outer one in force.
int gOpens = 0;  // the COpenDeadline scopes alive, nested

struct DocumentStream {
  int fd;
  std::int64_t at = 0;  // the file offset the next read starts at
  unsigned char buffer[8192];
};

// The engine takes every other error of a read for the end of the file, and a file that ends early
// for a damaged one.
int ReadMore(fz_context* ctx, fz_stream* stream, size_t) {
  if (HostStopRequested() || (gOpens > 0 && ReadingOverdue()))
    fz_throw(ctx, FZ_ERROR_TRYLATER, "the document's reading ended");
  auto& state = *static_cast<DocumentStream*>(stream->state);
  ssize_t got = 0;
  // The read is retried on EINTR because a signal, such as serve mode's stop handler installed
  // without SA_RESTART, can interrupt it.
  do {
    got = pread(state.fd, state.buffer, sizeof state.buffer, state.at);
  } while (got < 0 && errno == EINTR);
  if (got < 0) fz_throw(ctx, FZ_ERROR_GENERIC, "cannot read: %s", std::strerror(errno));
  if (got == 0) return EOF;
  state.at += got;
  // pos is the file offset just past the buffered bytes, which SeekTo uses for SEEK_CUR.
  stream->pos = state.at;
  stream->rp = state.buffer;
  stream->wp = state.buffer + got;
  return *stream->rp++;
}

void SeekTo(fz_context* ctx, fz_stream* stream, std::int64_t offset, int whence) {
  auto& state = *static_cast<DocumentStream*>(stream->state);
  // SEEK_CUR counts from the engine's logical position, pos minus the unread bytes: pos 8192 with
  // 192 unread and offset 10 gives 8010.
  if (whence == SEEK_CUR) offset += stream->pos - (stream->wp - stream->rp);
  if (whence == SEEK_END) {
    struct stat status {};
    if (fstat(state.fd, &status) != 0) fz_throw(ctx, FZ_ERROR_GENERIC, "cannot seek");
    offset += status.st_size;
  }
  if (offset < 0) fz_throw(ctx, FZ_ERROR_GENERIC, "cannot seek before the start");
  state.at = offset;
  stream->pos = offset;
  // Emptying the buffer makes the next read call pread at the new offset.
  stream->rp = stream->wp = state.buffer;
}

void DropState(fz_context* ctx, void* state) { fz_free(ctx, state); }

}  // namespace

fz_stream* OpenDocumentStream(fz_context* ctx, int fd) {
  // fz_calloc zeroes the state, so reading starts at offset 0.
  auto* state = static_cast<DocumentStream*>(fz_calloc(ctx, 1, sizeof(DocumentStream)));
  state->fd = fd;
  fz_stream* stream = fz_new_stream(ctx, state, &ReadMore, &DropState);
  stream->seek = &SeekTo;
  return stream;
}

COpenDeadline::COpenDeadline() { ++gOpens; }

COpenDeadline::~COpenDeadline() { --gOpens; }
