// An in-process viewer stand-in whose tables are installed where the plug-in keeps them.
#pragma once

#include <chrono>

#include "platform/host/Host.h"

// A test's readings and drawings end at their bounds of memory and size, or at a budget of time the
// test sets for them; the budget they have otherwise only guards against one that never ends, far
// beyond what the slowest machine takes, so that no bound loses a race against the clock.
inline constexpr std::chrono::minutes kTestRenderBudget{10};

class TestHost {
 public:
  TestHost() {
    host_.Engine().SetRenderBudget(kTestRenderBudget);
    for (TableId id : {TableId::Base, TableId::AcroSupport, TableId::Cos, TableId::PDModel,
                       TableId::AcroView, TableId::Win}) {
      HostTableSlot(id) = host_.Table(id);
    }
  }
  ~TestHost() {
    for (TableId id : {TableId::Base, TableId::AcroSupport, TableId::Cos, TableId::PDModel,
                       TableId::AcroView, TableId::Win}) {
      HostTableSlot(id) = nullptr;
    }
  }
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  Host& host() { return host_; }

 private:
  Host host_;
};
