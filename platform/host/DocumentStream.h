// The engine's reading of a document's file, which ends at once when the host is told to stop or
// an open is past its deadline.
#pragma once

#include <mupdf/fitz.h>

// A stream over fd, an open regular file, read with positional reads from where the engine seeks;
// fd must outlive the stream. Makes engine calls: call it within the engine's error frame. Once
// the host is told to stop, or while a COpenDeadline lives and the reading under way is past its
// deadline (ReadingOverdue), each read raises the engine's try-later error: the engine unwinds
// without taking the file for damaged, so it neither repairs it nor keeps a failed object, and
// reads again once the bound is lifted.
fz_stream* OpenDocumentStream(fz_context* ctx, int fd);

// While it lives, the reads of the documents' files end at the deadline of the reading under way:
// an open, whose failure keeps nothing of the document. A page's reading ends between the objects
// it hands out instead, since what the engine made of a failed read could outlive it.
class COpenDeadline {
 public:
  COpenDeadline();
  ~COpenDeadline();
  COpenDeadline(const COpenDeadline&) = delete;
  COpenDeadline& operator=(const COpenDeadline&) = delete;
};
