// The bounds of a reading: each enumeration of a page's or form's resources or content, and the
// listing of a document's fonts, holds its document to its memory budget and may take the host's
// render budget of time. A page's passes (its fonts, its XObjects, its content) share one deadline,
// from the first of them while the page is acquired until its last acquisition is released.
// Readings nest: one made within another (a form read while its page's content is handed out) runs
// on the outer one's time, and whatever ran out in it counts for the outer one too.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/host/EngineMemory.h"

class HostDocument;
struct HostPage;

class ReadingBound {
 public:
  // A reading of doc's, its time running from now.
  explicit ReadingBound(HostDocument& doc);
  // The same, its time running from since (in WallMilliseconds) unless it is nested.
  ReadingBound(HostDocument& doc, std::uint64_t since);
  // A reading charged to account, its time running from now: the open of the account's document.
  explicit ReadingBound(CEngineAccount& account);
  ~ReadingBound();
  ReadingBound(const ReadingBound&) = delete;
  ReadingBound& operator=(const ReadingBound&) = delete;

  // Raises kErrNoMemory once the document's memory ran out in the reading, kErrReadingTooLong once
  // it passed its deadline, whoever caught the raise where it happened.
  void RaiseIfPassed() const;
  // True once the engine's memory ran out in the reading.
  bool RanOut() const { return memory_.RanOut(); }

 private:
  ReadingBound(CEngineAccount& account, std::uint64_t since);

  EngineBudget memory_;
};

// True while a reading is under way and past its deadline.
bool ReadingOverdue();
// Raises kErrReadingStopped once the host is told to stop, kErrReadingTooLong once the reading
// under way is past its deadline. Checked between the objects a reading hands out and between the
// fonts it loads, since each may take long.
void RaiseIfReadingEnds();

// Runs body, a pass over doc's page, in a ReadingBound on the time of the page's reading. A raise
// that leaves the outermost reading is told on stderr as "page N: why" and goes on.
void ReadPageBounded(HostDocument& doc, HostPage& page, const std::function<void()>& body);
// Runs body, the listing of doc's fonts, in a ReadingBound of its own; a raise that leaves it is
// told on stderr as "font list: why" and goes on.
void ListFontsBounded(HostDocument& doc, const std::function<void()>& body);
