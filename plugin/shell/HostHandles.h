// Scope guards for the menus and menu items the plug-in acquires from the host: each reference is
// given back when the guard goes, also when a host call raised.
#pragma once

#include <utility>

#include "platform/hostapi/AcroView.h"

template <class Handle, class ReleaseEntry>
class HostReference {
 public:
  explicit HostReference(Handle handle = nullptr) : handle_(handle) {}
  ~HostReference() {
    if (handle_ == nullptr) return;
    try {
      CallHost<ReleaseEntry>(handle_);
    } catch (const HostError&) {  // a release that fails leaves nothing to undo
    }
  }
  HostReference(const HostReference&) = delete;
  HostReference& operator=(const HostReference&) = delete;

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  Handle handle_;
};

using MenuReference = HostReference<MenuHandle, acroview::ReleaseMenu>;
using MenuItemReference = HostReference<MenuItemHandle, acroview::ReleaseMenuItem>;
