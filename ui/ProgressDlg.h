// The progress window of the long extractions (dialog 146): a caption, an "i of n" counter, a bar
// and Cancel. It is modeless and registered with the host while it is shown. Cancel (the button or
// Escape) closes the window; the object is never deleted by itself: its owner deletes it.
#pragma once

#include <string_view>

#include "platform/mfc/Dialog.h"

class CProgressDlg : public CDialog {
 public:
  static constexpr unsigned kTemplateId = 146;

  // Creates the window without a parent, centres and shows it, and registers it with the host.
  CProgressDlg();
  ~CProgressDlg() override;

  // The caption, an empty counter and the bar at 0 of total.
  void StartTask(std::string_view caption, int total);
  // The counter shows position + 1 of the total, or nothing; the bar shows the position.
  void SetProgress(int position, bool showCounter);
  // Unregisters the window from the host, then destroys it; the handle becomes 0.
  bool Close();
  bool DestroyWindow() override { return Close(); }

  // The Cancel check between two steps of an extraction: every pending message of the window and
  // its controls goes through the dialog keyboard, so no click or Escape waiting there is lost.
  // Answers true when the user cancelled (the window is gone).
  bool CheckCancel();

 protected:
  void DoDataExchange(CDataExchange& dx) override;
  void OnCancel() override { Close(); }

 private:
  CStaticControl caption_;
  CStaticControl counter_;
  CProgressControl bar_;
  int total_ = 0;
  int scale_ = 1;  // steps per bar unit, so the bar's range fits its 16 bits
};
