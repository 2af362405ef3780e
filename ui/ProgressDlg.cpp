/*
 * Drives the modeless progress window. The constructor creates, shows and registers it. StartTask
 * sets the caption and scales the bar's range, and SetProgress updates the counter and the bar.
 * CheckCancel pumps the window's messages and reports whether it was closed. Close unregisters the
 * window before destroying it, and the destructor calls Close.
 */
#include "ui/ProgressDlg.h"

#include <cstdio>

#include "platform/hostapi/HostError.h"
#include "platform/hostapi/Win.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowSurface.h"

namespace {

constexpr unsigned kCaption = 1903;
constexpr unsigned kCounter = 1900;
constexpr unsigned kBar = 1901;
constexpr unsigned kCounterFormat = 32887;  // "%d of %d"
constexpr int kBarLimit = 0xFFFF;

}  // namespace

CProgressDlg::CProgressDlg() : CDialog(kTemplateId) {
  // If creation fails, nothing is shown or registered.
  if (!Create(nullptr)) return;
  CenterWindow();
  Show(true);
  // Drawn at once: the extraction keeps the loop busy until its first progress.
  PaintWindowNow(Handle());
  CallHost<win::RegisterModelessDialog>(Handle());
}

CProgressDlg::~CProgressDlg() {
  try {
    Close();
  } catch (const HostError&) {
    // A destructor must not throw; the window still goes with the base object.
  }
}

void CProgressDlg::StartTask(std::string_view caption, int total) {
  caption_.SetText(caption);
  counter_.SetText("");
  total_ = total;
  // Ceiling division keeps total / scale_ within 0xFFFF. For example, a total of 200000 gives a
  // scale of 4 and a range of 0 to 50000.
  scale_ = total > kBarLimit ? (total + kBarLimit - 1) / kBarLimit : 1;
  bar_.SetRange(0, total / scale_);
  bar_.SetPosition(0);
}

void CProgressDlg::SetProgress(int position, bool showCounter) {
  char text[256] = "";
  char format[256];
  // Without the format string, the counter is cleared rather than left showing an old value.
  if (showCounter &&
      LoadResourceString(DialogResources(), kCounterFormat, format, sizeof format) > 0) {
    // position counts from zero, so position 0 of 12 reads "1 of 12".
    std::snprintf(text, sizeof text, format, position + 1, total_);
  }
  counter_.SetText(text);
  bar_.SetPosition(position / scale_);
}

bool CProgressDlg::Close() {
  // A second Close, or one after creation failed, does nothing and answers false.
  if (Handle() == 0) return false;
  CallHost<win::UnregisterModelessDialog>(Handle());
  return CDialog::DestroyWindow();
}

bool CProgressDlg::CheckCancel() {
  WindowMessage message;
  // Stops as soon as a dispatched Cancel has destroyed the window.
  while (Handle() != 0 && PeekWindowMessage(message, Handle(), true)) {
    if (!ProcessDialogMessage(Handle(), message)) {
      TranslateWindowMessage(message);
      DispatchWindowMessage(message);
    }
  }
  return Handle() == 0;
}

void CProgressDlg::DoDataExchange(CDataExchange& dx) {
  ExchangeControl(dx, kCaption, caption_);
  ExchangeControl(dx, kCounter, counter_);
  ExchangeControl(dx, kBar, bar_);
}
