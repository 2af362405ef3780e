#include "plugin/extract/ZoneDataSource.h"

#include <cstring>
#include <optional>
#include <string>

#include "model/Items.h"
#include "platform/hostapi/AcroView.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/hostapi/PDModel.h"
#include "platform/win/CodePage.h"
#include "platform/win/KeyState.h"
#include "plugin/base/AppInfo.h"
#include "plugin/base/Messages.h"
#include "plugin/extract/OutputFormats.h"
#include "plugin/extract/ZoneOutput.h"
#include "plugin/zones/ZoneArray.h"
#include "plugin/zones/ZoneSelection.h"

using namespace std::literals;

namespace {

// Raised by the document check, which ends in the unknown-error message whatever the code.
constexpr ErrorCode kErrNoDocument = 1;
// Raised inside a render, and the messages they end in.
constexpr ErrorCode kErrRenderMemory = 1;
constexpr ErrorCode kErrRenderContents = 2;

constexpr std::string_view kTextPlaceholder = "\x20\0"sv;
constexpr std::string_view kUnicodePlaceholder = "\x20\0\0\0"sv;
constexpr std::string_view kRtfPlaceholder =
    "{\\rtf\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{null text}}\0"sv;
// A packed bitmap of one white pixel: the 40-byte header (1 x 1, one plane, 1 bit, no compression,
// 4 bytes of image, 3790 pixels per metre both ways), black and white, one padded row.
constexpr std::string_view kDibPlaceholder =
    "\x28\0\0\0"
    "\x01\0\0\0"
    "\x01\0\0\0"
    "\x01\0"
    "\x01\0"
    "\0\0\0\0"
    "\x04\0\0\0"
    "\xCE\x0E\0\0"
    "\xCE\x0E\0\0"
    "\0\0\0\0"
    "\0\0\0\0"
    "\0\0\0\0"
    "\xFF\xFF\xFF\0"
    "\x80\0\0\0"sv;

int SlotOfFormat(unsigned format) {
  for (int slot = 0; slot < kOutputSlotCount; ++slot) {
    if (SlotClipboardFormat(slot) == format) return slot;
  }
  return OUT_NONE;
}

// What a target gets while the button is held.
std::string_view Placeholder(int slot) {
  switch (slot) {
    case OUT_ANSI_TEXT:
    case OUT_OEM_TEXT: return kTextPlaceholder;
    case OUT_UNICODE_TEXT: return kUnicodePlaceholder;
    case OUT_RTF: return kRtfPlaceholder;
    default: return kDibPlaceholder;
  }
}

void Fill(GlobalHandle block, std::string_view bytes) {
  auto* data = static_cast<char*>(LockGlobalBlock(block));
  std::memcpy(data, bytes.data(), bytes.size());
  std::memset(data + bytes.size(), 0, GlobalBlockSize(block) - bytes.size());
  UnlockGlobalBlock(block);
}

// The bytes go into a new zero-filled fixed block, or into the target's own block, made larger when
// it is too small; what the bytes do not cover is zero. False when the memory cannot be had.
bool HandToTarget(std::string_view bytes, GlobalHandle* block) {
  GlobalHandle target = *block;
  if (target == 0) {
    target = AllocateGlobalBlock(kGlobalFixed | kGlobalZeroInit, bytes.size());
  } else if (GlobalBlockSize(target) < bytes.size()) {
    target = ReallocateGlobalBlock(target, bytes.size(), kGlobalZeroInit);
  }
  if (target == 0) return false;
  Fill(target, bytes);
  *block = target;
  return true;
}

// The active document view when its document permits extraction; null otherwise, the reason shown.
AVDoc PermittedView() {
  AVDoc permitted = nullptr;
  const std::optional<ErrorCode> error = RunGuarded([&] {
    const AVDoc view = CallHost<acroview::ActiveView>();
    if (view == nullptr) HostRaise(kErrNoDocument);
    const DocHandle doc = CallHost<acroview::ViewDocument>(view);
    if (doc == nullptr) HostRaise(kErrNoDocument);
    if ((CallHost<pdmodel::Permissions>(doc) & kPermCopy) != 0) permitted = view;
    else ShowMessage(kSeverityInformation, kMsgSecurity, gAppInfo.productName);
  });
  if (!error) return permitted;
  ShowMessage(kSeverityError, kMsgUnknownError, gAppInfo.productName, kSiteDragRenderOuter);
  return nullptr;
}

// One render of the view's selected zones in one format: what it holds is released when it ends,
// however it ends.
class CDropRender {
 public:
  CDropRender(AVDoc view, int slot) : view_(view), slot_(slot) {}

  // Steps that may raise; false when the target gets nothing.
  bool Run(GlobalHandle* block);

 private:
  bool BuildZones();
  void WriteItems();

  AVDoc view_;
  int slot_;
  ZoneArray zones_;
  COutputStreams streams_;
  COwningItemList output_;
};

bool CDropRender::Run(GlobalHandle* block) {
  std::int32_t count = 0;
  CZoneAnnot** zones = GetSelectedZones(view_, &count);
  zones_.Take(zones, count);
  if (zones_.Count() == 0) return false;
  COutputStream* stream = streams_.Open(slot_);
  CallHost<acroview::SetCursor>(CallHost<acroview::StandardCursor>(kCursorWait));
  if (!BuildZones()) return false;
  JoinAcrossZones(output_);
  WriteItems();
  stream->Write(std::string(SlotInfo(slot_).terminator, '\0'));
  // A stream no longer than the prefix it leaves off has nothing to give.
  const std::size_t skipped = SlotInfo(slot_).skipped;
  if (stream->GetSize() <= skipped) return false;
  if (!HandToTarget(stream->GetBytes().substr(skipped), block)) HostRaise(kErrRenderMemory);
  return true;
}

// Every zone on its own, continuous or not; only the last zone's failure fails the render.
bool CDropRender::BuildZones() {
  int built = 1;
  for (int i = 0; i < zones_.Count(); ++i) {
    const ContentScope content(zones_[i]);
    if (!zones_[i]->CollectContent(true)) return false;  // the zone showed why
    built = BuildZoneContent(zones_[i], output_);
    output_.AddTail(nullptr);
  }
  if (built == 0) HostRaise(kErrRenderContents);
  return true;
}

void CDropRender::WriteItems() {
  const CodePage codePage = AnsiCodePage();
  streams_.WriteHead(output_);
  for (const CContentElement* item : Items<const CContentElement>(output_)) {
    streams_.WriteItem(codePage, item);
  }
  streams_.WriteTail();
}

void ShowRenderError(ErrorCode code) {
  if (code == kErrRenderMemory || code == kErrNoMemory) {
    ShowMessage(kSeverityError, kMsgOutOfMemory, gAppInfo.productName);
  } else if (code == kErrRenderContents) {
    ShowMessage(kSeverityError, kMsgZoneContentsError, gAppInfo.productName);
  } else {
    ShowMessage(kSeverityError, kMsgUnknownError, gAppInfo.productName, kSiteDragRenderInner);
  }
}

}  // namespace

bool CZoneDataSource::OnRenderGlobalData(const FormatEtc& request, GlobalHandle* block) {
  const int slot = SlotOfFormat(request.format);
  if (slot == OUT_NONE) return false;
  if ((KeyState(kKeyLeftButton) & kKeyDownBit) != 0) return HandToTarget(Placeholder(slot), block);
  const AVDoc view = PermittedView();
  if (view == nullptr) return false;
  bool rendered = false;
  const std::optional<ErrorCode> error = RunGuarded([&] {
    CDropRender render(view, slot);
    rendered = render.Run(block);
  });
  if (error) ShowRenderError(*error);
  return rendered && !error;
}
