// The splash window (dialog 134): the install folder's picture, dissolved into a borderless window
// of its size; a click of either button closes it. Without a picture the window is never made, so a
// modal run returns at once.
#pragma once

#include <string>

#include "platform/mfc/Dialog.h"
#include "platform/win/Gdi.h"

class CSplashDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 134;

  // Reads the picture file; one that cannot be read, or has no width or height, counts as none.
  explicit CSplashDlg(const std::string& picturePath, CWindow* parent = nullptr);
  ~CSplashDlg() override;

  bool HasPicture() const { return picture_ != nullptr; }

 protected:
  int OnCreate() override;
  bool OnInitDialog() override;
  // Every paint dissolves the whole picture into the window.
  void OnPaint(DeviceContext dc) override;
  void OnLeftButtonDown() override { Close(); }
  void OnRightButtonDown() override { Close(); }
  void OnDestroy() override;

 private:
  void Close() { EndDialog(kIdDialogOk); }

  GdiHandle picture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};
