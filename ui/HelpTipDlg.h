// The context-help tip (dialog 155): a borderless popup showing a control's help text,
// word-wrapped, with a shadow, kept inside the screen. A left click anywhere closes it.
#pragma once

#include <string>
#include <string_view>

#include "platform/mfc/Dialog.h"
#include "platform/win/WindowSystem.h"

// The product name a "%s" in a tip stands for (set once the branding record is loaded).
void SetTipProductName(std::string_view name);
// The help text of a control: the string whose id is the control's, else "No help available for
// this item." (32800), in the ANSI code page, from the dialogs' resource module.
std::string LoadTipText(unsigned controlId);

// The tip window for text measured at textWidth x textHeight with its top-left corner asked at:
// the text grown by 10 pixels on every side and 5 more at the right and bottom (the shadow), moved
// left and up by whatever would pass the screen's right and bottom edges.
WindowRect PlaceTipWindow(ScreenPoint at, int textWidth, int textHeight);

class CHelpTipDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 155;

  explicit CHelpTipDlg(CWindow* parent = nullptr) : CDialog(kTemplateId, parent) {}

  void SetTipPosition(int x, int y) { at_ = {x, y}; }
  // A "%s" in the text becomes the product name.
  void SetTipText(std::string_view text);
  const std::string& TipText() const { return text_; }

 protected:
  bool OnInitDialog() override;
  void OnPaint(DeviceContext dc) override;
  void OnLeftButtonDown() override;

 private:
  ScreenPoint at_;
  std::string text_;
};
