// A drawing in a child process forked for it: the host can stop a process at any instruction and
// hold it to a memory ceiling across every library the engine calls, which no check inside the
// engine's run can do.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

// The most memory a drawing's child may take beyond the host's size at the fork. Tests lower it.
extern std::size_t gDrawingBudget;

enum class DrawingEnd { kDrawn, kOutOfMemory, kFailed, kTooLong, kStopped };

// Memory shared with the drawing's child, mapped before the fork: the child leaves its pixels
// there. Data() is null when the memory could not be mapped.
class SharedPixels {
 public:
  explicit SharedPixels(std::size_t bytes);
  ~SharedPixels();
  SharedPixels(const SharedPixels&) = delete;
  SharedPixels& operator=(const SharedPixels&) = delete;

  unsigned char* Data() const { return data_; }

 private:
  unsigned char* data_ = nullptr;
  std::size_t bytes_;
};

// Runs draw in a child process that dies with the host, with the default actions for SIGINT and
// SIGTERM, and whose address space is held to its size plus gDrawingBudget (except under the
// address sanitizer, which reserves far more up front). Answers what draw answered (kDrawn,
// kOutOfMemory or kFailed) when the child ends by itself, kFailed when it dies or cannot be made,
// kTooLong when budget passes first and kStopped once rendering is stopped (StopRendering); the
// child is killed and reaped in every case. Draw must leave the parent's open files where they are.
DrawingEnd DrawInChild(std::chrono::milliseconds budget, const std::function<DrawingEnd()>& draw);
