// A document's drawing program (vesk-draw): a small process of its own, spawned at the document's
// first drawing, that opens the document once and draws each page in a child forked from its own
// heap, so that a drawing leaves the host's memory as it was. The host can always kill it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host/DocumentChanges.h"
#include "platform/host/DrawingRequest.h"

// The most memory a drawing's child may take beyond its size. Tests lower it.
extern std::size_t gDrawingBudget;

class CDrawingProgram {
 public:
  CDrawingProgram() = default;
  // Ends the program and reaps it.
  ~CDrawingProgram();
  CDrawingProgram(const CDrawingProgram&) = delete;
  CDrawingProgram& operator=(const CDrawingProgram&) = delete;

  // Draws request, its child's budget set to gDrawingBudget, into its pixels (a segment of
  // PixelBytes(request)) from the document as changes show it (its file is read only at
  // positions); a program started with other changes is ended and a new one started, its opening
  // held to the request's engineBudget as its drawings are. Answers what
  // the program answered (kDrawn, kOutOfMemory or kFailed); kFailed when it dies or cannot be
  // started, kTooLong when deadline (WallMilliseconds) passes first and kStopped once a stop is
  // requested (RequestHostStop), having then killed and reaped the program.
  DrawingEnd Draw(const DocumentChanges& changes, DrawingRequest request, std::uint64_t deadline);

 private:
  bool Start(const DocumentChanges& changes, std::uint64_t engineBudget);
  // Puts the changes' tail and objects in a new shared segment for the program to map; false when
  // it cannot be made.
  bool ShareChanges(const DocumentChanges& changes);
  bool Send(const DrawingRequest& request) const;
  // Waits for the answer until deadline, in WallMilliseconds.
  DrawingEnd Await(std::uint64_t deadline);
  void End();
  // Ends the program and answers end.
  DrawingEnd Ended(DrawingEnd end);

  pid_t pid_ = -1;
  int channel_ = -1;
  int handle_ = -1;  // a pidfd: readable once the program ended
  DocumentChanges changes_;
  int changesId_ = -1;  // the segment the program reads changes_ from, mapped at changesMap_
  void* changesMap_ = nullptr;
};
