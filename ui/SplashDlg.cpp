/*
 * Loads the picture file into a bitmap when the dialog is constructed, and does not let the window
 * be created when there is no usable picture. Once created, the window is resized to the picture
 * and centred. Every paint cuts the picture into shuffled blocks and copies them from a memory
 * device context. The capture taken at creation is released when the window is destroyed.
 */
#include "ui/SplashDlg.h"

#include "filters/DibFile.h"
#include "filters/PackedDib.h"
#include "platform/win/Clock.h"
#include "platform/win/ScreenDC.h"
#include "platform/win/WindowSystem.h"
#include "ui/SplashDissolve.h"

CSplashDlg::CSplashDlg(const std::string& picturePath, CWindow* parent)
    : CDialog(kTemplateId, parent) {
  if (picturePath.empty()) return;
  const GlobalHandle dib = LoadDibFile(picturePath);
  if (dib == 0) return;
  // The bitmap is made from the loaded DIB, so the DIB is freed right after, whether or not the
  // bitmap was made.
  picture_ = CreateBitmapFromDib(dib, nullptr);
  FreeDib(dib);
  if (picture_ != nullptr && GetBitmapDimensions(picture_, &width_, &height_) && width_ > 0 &&
      height_ > 0)
    return;
  DeleteGdiObject(picture_);
  picture_ = nullptr;
}

CSplashDlg::~CSplashDlg() { DeleteGdiObject(picture_); }

// No picture, no window: the modal run returns at once. The capture makes a click anywhere ours.
int CSplashDlg::OnCreate() {
  if (picture_ == nullptr) return -1;
  SetCaptureWindow(Handle());
  return 0;
}

bool CSplashDlg::OnInitDialog() {
  const WindowRect r = FindWindowRecord(Handle())->rect;
  ChangeWindowRect(Handle(), {r.left, r.top, r.left + width_, r.top + height_});
  CenterWindow();
  return true;
}

void CSplashDlg::OnPaint(DeviceContext dc) {
  const DeviceContext source = CreateMemoryDC();
  const GdiHandle previous = SelectGdiObject(source, picture_);
  std::vector<DissolveBlock> blocks = DissolveBlocks(width_, height_);
  // Seeding from the current time gives each paint a different block order.
  ShuffleBlocks(blocks, static_cast<unsigned>(CurrentTime()));
  RunDissolve(blocks, [&](const DissolveBlock& b) {
    BlitBits(dc, b.x, b.y, b.width, b.height, source, b.x, b.y, kRopSrcCopy);
  });
  // The memory DC's previous object is selected back before the DC is deleted.
  SelectGdiObject(source, previous);
  DeleteMemoryDC(source);
}

void CSplashDlg::OnDestroy() {
  CDialog::OnDestroy();
  ReleaseCaptureWindow();
}
