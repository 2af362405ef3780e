/*
 * Gives the engine one seekable stream. Bytes below kept are read from the descriptor with pread
 * at the stream's own position, so the descriptor's shared offset is never moved. Bytes from kept
 * up to length come straight from the caller's memory. Next either refills a 16 KB buffer or
 * points the read window into the changes, and Seek only sets pos and empties the window, so the
 * next Next reads from there.
 */
#include "platform/host/draw/DocumentSource.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// kept is where the file's bytes stop and the changes begin, and length is kept plus the size of
// the changes.
struct Source {
  int file;
  std::int64_t kept;
  const unsigned char* changes;
  std::int64_t length;
  unsigned char buffer[16384];
};

int Next(fz_context* ctx, fz_stream* stream, std::size_t) {
  auto& source = *static_cast<Source*>(stream->state);
  const std::int64_t at = stream->pos;
  if (at >= source.length) return EOF;
  // The rest of the changes is handed over at once and pos jumps to length, so the next call
  // answers EOF. For example, with kept 100, length 150 and at 120, rp is changes+20 and wp is
  // changes+50.
  if (at >= source.kept) {  // the changes are in memory already
    stream->rp = const_cast<unsigned char*>(source.changes) + (at - source.kept);
    stream->wp = const_cast<unsigned char*>(source.changes) + (source.length - source.kept);
    stream->pos = source.length;
    return *stream->rp++;
  }
  // The size is capped at kept, so a read never runs into the changes: at 90 with kept 100, only
  // 10 bytes are read.
  const auto want = static_cast<std::size_t>(
      std::min<std::int64_t>(source.kept - at, static_cast<std::int64_t>(sizeof source.buffer)));
  const ssize_t got = pread(source.file, source.buffer, want, at);
  if (got < 0) fz_throw(ctx, FZ_ERROR_GENERIC, "cannot read the document: %s", strerror(errno));
  if (got == 0) return EOF;  // the file was cut short under us
  stream->rp = source.buffer;
  stream->wp = source.buffer + got;
  stream->pos += got;
  return *stream->rp++;
}

void Seek(fz_context*, fz_stream* stream, std::int64_t offset, int whence) {
  auto& source = *static_cast<Source*>(stream->state);
  // pos counts the bytes already handed over, so the unread rp..wp bytes are subtracted to get the
  // current position.
  const std::int64_t from = whence == SEEK_END   ? source.length
                            : whence == SEEK_CUR ? stream->pos - (stream->wp - stream->rp)
                                                 : 0;
  stream->pos = std::clamp<std::int64_t>(from + offset, 0, source.length);
  stream->rp = stream->wp = source.buffer;
}

void Drop(fz_context* ctx, void* state) { fz_free(ctx, state); }

}  // namespace

fz_stream* OpenDocumentSource(fz_context* ctx, int file, std::int64_t kept,
                              const unsigned char* changes, std::size_t size) {
  auto* source = fz_malloc_struct(ctx, Source);
  *source = Source{file, kept, changes, kept + static_cast<std::int64_t>(size), {}};
  fz_stream* stream = fz_new_stream(ctx, source, &Next, &Drop);  // which drops source on failure
  stream->seek = &Seek;
  return stream;
}
