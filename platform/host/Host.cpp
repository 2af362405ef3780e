#include "platform/host/Host.h"

#include <algorithm>
#include <cstdlib>

#include "platform/host/StopFlag.h"
#include "platform/win/OleDragDrop.h"
#include "platform/win/StopRequest.h"
#include "platform/win/WriteWait.h"

namespace {
Host* gCurrentHost = nullptr;

// A write into a FIFO or a device waits for its reader no longer than a drawing may take.
std::chrono::milliseconds WriteWaitBudget() {
  return gCurrentHost != nullptr ? gCurrentHost->Engine().RenderBudget() : kRenderBudget;
}
}  // namespace

Host::Host() {
  if (gCurrentHost != nullptr) std::abort();  // entries have no context: one host at a time
  gCurrentHost = this;
  ServeBaseEntries(base_);
  ServeAcroSupportEntries(acroSupport_);
  ServeCosEntries(cos_);
  ServePDModelEntries(pdModel_);
  ServeFontEntries(pdModel_);
  ServeResourceEntries(pdModel_);
  ServeContentEntries(pdModel_);
  ServePageDrawingEntries(pdModel_);
  ServeAcroViewEntries(acroView_);
  ServeViewEntries(acroView_);
  ServeAlertEntries(acroView_);
  ServeMenuEntries(acroView_);
  ServeToolEntries(acroView_);
  ServeWindowEntries(win_);
  InitializeOle();  // the viewer takes part in drag and drop on its one thread
  gWriteWaitBudget = &WriteWaitBudget;
  // A signal that ends the host ends a write, its wait for a reader and a bitmap's conversion.
  gStopRequested = &HostStopRequested;
}

Host::~Host() {
  UninitializeOle();
  gCurrentHost = nullptr;
}

Host& Host::Current() {
  if (gCurrentHost == nullptr) std::abort();
  return *gCurrentHost;
}

void Host::Raise(ErrorCode code) {
  Host& host = Current();
  host.currentError_ = code;
  if (!host.frames_.empty()) host.frames_.back()->code = code;
  throw HostError{code};
}

ServedTable& Host::Served(TableId id) {
  switch (id) {
    case TableId::Base: return base_;
    case TableId::AcroSupport: return acroSupport_;
    case TableId::Cos: return cos_;
    case TableId::PDModel: return pdModel_;
    case TableId::AcroView: return acroView_;
    case TableId::Win: return win_;
  }
  return win_;
}

void Host::PopFrame() {
  if (!frames_.empty()) frames_.pop_back();
}

void* Host::Allocate(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block != nullptr) ++liveBlocks_;
  return block;
}

void Host::Free(void* block) {
  if (block == nullptr) return;
  std::free(block);
  --liveBlocks_;
}

bool Host::Withheld(const std::string& name) const {
  return std::find(withheldTables_.begin(), withheldTables_.end(), name) != withheldTables_.end();
}
