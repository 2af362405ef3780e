// One drawing in a child forked for it from the drawing program's small heap: the program can hold
// a process to a memory ceiling across every library the engine calls, which no check inside the
// engine's run can do, and a drawing that ran out leaves the program's engine as it was.
#pragma once

#include <mupdf/pdf.h>

#include "platform/host/DrawingRequest.h"
#include "platform/host/EngineMemory.h"
#include "platform/host/draw/MemoryWatch.h"

// Draws the request into its pixels (the host's segment of PixelBytes(request)) in a child that
// dies with the program, whose address space is held to its size plus the request's budget (except
// under the address sanitizer, which reserves far more up front) and whose engine is held to the
// request's engine budget. Answers kDrawn when the engine completed the drawing and memory never
// ran out, kOutOfMemory when it did, and kFailed otherwise, or when the child dies or cannot be
// made.
DrawingEnd DrawInChild(fz_context* ctx, pdf_document* doc, EngineMemory& memory,
                       CMemoryWatch& watch, const DrawingRequest& request);
