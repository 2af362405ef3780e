// Controls of a dialog: light wrappers over a control window that the dialog owns. Binding one by
// data exchange only attaches the wrapper; destroying the wrapper leaves the window alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/win/WindowHandle.h"

class CControl {
 public:
  CControl() = default;
  explicit CControl(WindowHandle window) : window_(window) {}

  void Attach(WindowHandle window) { window_ = window; }
  WindowHandle Handle() const { return window_; }
  // True while the control's window exists.
  bool IsAttached() const;

  std::string Text() const;
  void SetText(std::string_view text);
  bool IsEnabled() const;
  void Enable(bool enabled);
  bool IsVisible() const;
  void Show(bool visible);

 private:
  WindowHandle window_ = 0;
};

class CStaticControl : public CControl {
 public:
  using CControl::CControl;
  // Shows the icon resource of that id; 0 shows none.
  void SetIcon(unsigned iconId);
};

class CEditControl : public CControl {
 public:
  using CControl::CControl;
  // Selects from start to end (-1: the end of the text); (0, -1) selects it all, (0, 0) puts the
  // caret at the start.
  void SetSelection(int start, int end);
  // The selection's start and end; equal when only the caret is there.
  std::pair<int, int> Selection() const;
};

// Push buttons, check boxes and radio buttons.
class CButtonControl : public CControl {
 public:
  using CControl::CControl;
  int Check() const;
  void SetCheck(int check);
};

// A combo box's items carry a data word each.
class CComboControl : public CControl {
 public:
  using CControl::CControl;
  int Count() const;
  // Answers the new item's index, or -1.
  int AddItem(std::string_view text);
  void Clear();
  std::string ItemText(int index) const;
  std::intptr_t ItemData(int index) const;  // -1 for an index outside the items
  void SetItemData(int index, std::intptr_t data);
  int Selection() const;         // -1 when nothing is selected
  void SetSelection(int index);  // an index outside the items selects nothing
  // The first item whose text is the text, letter case aside (as the platform compares); -1 for
  // none.
  int FindExact(std::string_view text) const;
  // The most characters the edit part takes.
  void LimitText(std::size_t characters);
};

class CSpinControl : public CControl {
 public:
  using CControl::CControl;
  void SetRange(int low, int high);
  int Position() const;
  void SetPosition(int position);  // kept within the range
};

// Range and position are 16-bit values, as the platform's progress bar keeps them: a larger value
// wraps when it is set.
class CProgressControl : public CControl {
 public:
  using CControl::CControl;
  void SetRange(int low, int high);
  int Low() const;
  int High() const;
  int Position() const;
  void SetPosition(int position);  // kept within the range
};
