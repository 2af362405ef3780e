// A lower memory budget for each drawing's child while the scope lives.
#pragma once

#include <cstddef>

#include "platform/host/DrawingProgram.h"

class LoweredDrawingBudget {
 public:
  explicit LoweredDrawingBudget(std::size_t bytes) : saved_(gDrawingBudget) {
    gDrawingBudget = bytes;
  }
  ~LoweredDrawingBudget() { gDrawingBudget = saved_; }
  LoweredDrawingBudget(const LoweredDrawingBudget&) = delete;
  LoweredDrawingBudget& operator=(const LoweredDrawingBudget&) = delete;

 private:
  std::size_t saved_;
};
