// The document as the drawing program reads it: the first bytes of the file it inherited, then what
// the host changed, read at positions only, so that neither the file's name nor its mode nor the
// host's offset in it matter.
#pragma once

#include <mupdf/fitz.h>

#include <cstddef>
#include <cstdint>

// A stream of the first kept bytes of file followed by the size bytes at changes; the descriptor
// and the memory stay the caller's. Throws the engine's error when it cannot be made.
fz_stream* OpenDocumentSource(fz_context* ctx, int file, std::int64_t kept,
                              const unsigned char* changes, std::size_t size);
