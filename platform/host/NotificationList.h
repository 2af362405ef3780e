// The notification procedures registered with the host, called in order of registration.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/hostapi/HostTable.h"

class NotificationList {
 public:
  void Register(std::int32_t code, ExtensionId extension, HostProc proc, void* clientData) {
    registrations_.push_back(Registration{code, extension, proc, clientData});
  }

  // Drops an extension's procedures, once it can no longer be called.
  void Forget(ExtensionId extension) {
    std::erase_if(registrations_, [&](const Registration& r) { return r.extension == extension; });
  }

  // Calls each procedure registered for code with args and its client data. A procedure registered
  // while the notification runs waits for the next one; a raise from a procedure leaves Send.
  template <class... Args>
  void Send(std::int32_t code, Args... args) {
    const std::vector<Registration> now = registrations_;
    for (const Registration& r : now) {
      if (r.code == code) reinterpret_cast<void (*)(Args..., void*)>(r.proc)(args..., r.clientData);
    }
  }

 private:
  struct Registration {
    std::int32_t code;
    ExtensionId extension;
    HostProc proc;
    void* clientData;
  };

  std::vector<Registration> registrations_;
};
