#include "ui/HelpTipDlg.h"

#include "platform/win/ResourceModule.h"
#include "platform/win/ScreenDC.h"
#include "platform/win/TextOutput.h"

namespace {

constexpr unsigned kNoHelp = 32800;
constexpr int kMargin = 10;
constexpr int kShadow = 5;
constexpr int kTextInset = 9;  // one pixel less than the margin the text was measured in

std::string gProductName;

}  // namespace

void SetTipProductName(std::string_view name) { gProductName = name; }

std::string LoadTipText(unsigned controlId) {
  const std::string* text = FindStringResource(DialogResources(), controlId);
  if (text == nullptr) text = FindStringResource(DialogResources(), kNoHelp);
  return text != nullptr ? ResourceTextInAnsi(*text) : std::string();
}

WindowRect PlaceTipWindow(ScreenPoint at, int textWidth, int textHeight) {
  const int width = textWidth + 2 * kMargin + kShadow;
  const int height = textHeight + 2 * kMargin + kShadow;
  const int left = at.x + width > kScreenWidth ? kScreenWidth - width : at.x;
  const int top = at.y + height > kScreenHeight ? kScreenHeight - height : at.y;
  return {left, top, left + width, top + height};
}

// As the one argument of a format would: only the first "%s" takes the name.
void CHelpTipDlg::SetTipText(std::string_view text) {
  text_ = SubstituteFirst(std::string(text), gProductName);
}

// The template's width less the shadow and margins is the width the text wraps in; the window takes
// the text's measured size.
bool CHelpTipDlg::OnInitDialog() {
  SetText(text_);
  const WindowRect client = FindWindowRecord(Handle())->rect;
  WindowRect text{kMargin, kMargin, client.Width() - kShadow - kMargin,
                  client.Height() - kShadow - kMargin};
  const DeviceContext dc = GetScreenDC();
  SaveDCState(dc);
  SelectGdiObject(dc, DefaultGuiFont());
  DrawFormattedText(dc, text_, &text, kTextCalcRect | kTextWordBreak);
  RestoreDCState(dc);
  ReleaseScreenDC(dc);
  ChangeWindowRect(Handle(), PlaceTipWindow(at_, text.Width(), text.Height()));
  SetCaptureWindow(Handle());
  return true;
}

// A halftone shadow offset by 5 pixels, the framed box over it, the text inside.
void CHelpTipDlg::OnPaint(DeviceContext dc) {
  const WindowRect window = FindWindowRecord(Handle())->rect;
  const int boxRight = window.Width() - kShadow, boxBottom = window.Height() - kShadow;
  SetDCTextColor(dc, MakeRgb(0, 0, 0));
  SetDCBackColor(dc, MakeRgb(255, 255, 255));
  const GdiHandle halftone = CreateHalftoneBrush();
  SelectGdiObject(dc, halftone);
  PatternBlit(dc, kShadow, kShadow, boxRight, boxBottom, kRopPatAnd);
  SelectGdiObject(dc, SystemColorBrush(kSysColorInfoBk));
  DeleteGdiObject(halftone);
  SelectGdiObject(dc, BlackPen());
  DrawRectangle(dc, 0, 0, boxRight, boxBottom);
  SetDCBackMode(dc, kBackTransparent);
  SetDCTextColor(dc, GetSystemColor(kSysColorInfoText));
  SelectGdiObject(dc, DefaultGuiFont());
  WindowRect text{kTextInset, kTextInset, boxRight - kTextInset, boxBottom - kTextInset};
  DrawFormattedText(dc, text_, &text, kTextWordBreak);
}

void CHelpTipDlg::OnLeftButtonDown() {
  EndDialog(0);
  ReleaseCaptureWindow();
}
