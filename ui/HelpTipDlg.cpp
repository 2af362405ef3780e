#include "ui/HelpTipDlg.h"

#include "platform/win/ResourceModule.h"

namespace {

constexpr unsigned kNoHelp = 32800;
constexpr int kMargin = 10;
constexpr int kShadow = 5;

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
  text_ = text;
  if (const auto at = text_.find("%s"); at != std::string::npos) text_.replace(at, 2, gProductName);
}

bool CHelpTipDlg::OnInitDialog() {
  SetText(text_);
  const WindowRect client = FindWindowRecord(Handle())->rect;
  const int textWidth = client.Width() - kShadow - 2 * kMargin;
  ChangeWindowRect(Handle(), PlaceTipWindow(at_, textWidth, client.Height() - kShadow - 2 * kMargin));
  SetCaptureWindow(Handle());
  return true;
}

void CHelpTipDlg::OnLeftButtonDown() {
  EndDialog(0);
  ReleaseCaptureWindow();
}
