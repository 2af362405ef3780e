// An in-process viewer stand-in whose tables are installed where the plug-in keeps them.
#pragma once

#include "platform/host/Host.h"

class TestHost {
 public:
  TestHost() {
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
