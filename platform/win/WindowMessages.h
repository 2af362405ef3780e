// Message numbers, notification codes, keys and window styles of the stand-in window system. The
// numbers are our own; only their meaning follows the platform.
#pragma once

#include <cstdint>

#include "platform/win/WindowHandle.h"

struct WindowMessage {
  WindowHandle window = 0;
  unsigned message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};

constexpr unsigned kMsgCreate = 1;     // sent once the window and its controls exist; -1 refuses
constexpr unsigned kMsgDestroy = 2;    // sent before the controls go
constexpr unsigned kMsgDestroyed = 3;  // the last message: the handle is no longer valid
constexpr unsigned kMsgCommand = 4;  // wParam: control id | notification << 16; lParam: the control
constexpr unsigned kMsgKeyDown = 5;  // wParam: key
constexpr unsigned kMsgChar = 6;     // wParam: character
constexpr unsigned kMsgClick = 7;    // a press and release of the left button on the window
constexpr unsigned kMsgClose = 8;    // the system menu's or title bar's Close
constexpr unsigned kMsgRightClick = 9;  // a press and release of the right button on the window
// A right click asking for a context menu: wParam the window clicked, lParam the screen point.
constexpr unsigned kMsgContextMenu = 10;
constexpr unsigned kMsgHelp = 11;  // F1: lParam points to a HelpInfo
constexpr unsigned kMsgPaint =
    12;  // wParam: the device context to paint the window on (WindowSurface)
// A list view's notice to its parent: wParam the list view, lParam points to a ListViewNotice.
constexpr unsigned kMsgNotify = 13;
// Edits: select from wParam to lParam, positions in bytes of the text, each kept within it (-1:
// the end); the caret goes to the end of the selection.
constexpr unsigned kMsgSetSelection = 14;
// Edits: answers the selection as start | end << 16 (equal when nothing is selected: the caret).
constexpr unsigned kMsgGetSelection = 15;
// An owner-drawn control asks its parent to paint it: wParam the control id, lParam a
// DrawItemRecord.
constexpr unsigned kMsgDrawItem = 20;

constexpr unsigned kNotifyClicked = 0;
constexpr unsigned kNotifyEditChanged = 1;
constexpr unsigned kNotifySelectionChanged = 2;
constexpr unsigned kNotifyKillFocus = 3;  // an edit lost the focus
constexpr unsigned kNotifySetFocus = 4;   // an edit got the focus

constexpr std::uintptr_t MakeCommandParam(unsigned id, unsigned notification) {
  return (id & 0xFFFF) | (static_cast<std::uintptr_t>(notification & 0xFFFF) << 16);
}
constexpr unsigned CommandId(std::uintptr_t wParam) {
  return static_cast<unsigned>(wParam & 0xFFFF);
}
constexpr unsigned CommandNotification(std::uintptr_t wParam) {
  return static_cast<unsigned>((wParam >> 16) & 0xFFFF);
}

struct ScreenPoint {
  int x = 0, y = 0;
};
// A point packed into a message parameter as two 16-bit values, as the platform packs it.
constexpr std::intptr_t MakePointParam(ScreenPoint point) {
  return static_cast<std::intptr_t>((point.x & 0xFFFF) | ((point.y & 0xFFFF) << 16));
}
constexpr ScreenPoint PointOfParam(std::intptr_t lParam) {
  return {static_cast<std::int16_t>(lParam & 0xFFFF),
          static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
}

// What F1 asks help for: the control with the focus (0 for none) and the mouse position.
struct HelpInfo {
  unsigned controlId = 0;
  ScreenPoint mousePos;
};

constexpr unsigned kNoticeItemChanged = 1;  // a row's selection state changed
constexpr unsigned kNoticeDoubleClick = 2;

struct ListViewNotice {
  unsigned controlId = 0;
  unsigned code = 0;
  int row = -1;
  bool wasSelected = false;
  bool isSelected = false;
};

// The id of dialog items that have none of their own (labels): the 16-bit -1.
constexpr unsigned kIdNone = 0xFFFF;

constexpr unsigned kKeyReturn = 0x0D;
constexpr unsigned kKeyEscape = 0x1B;
constexpr unsigned kKeyF1 = 0x70;

// Styles of windows and of dialog template items.
constexpr std::uint32_t kStyleGroup = 0x1;  // starts a group (radio groups run to the next one)
constexpr std::uint32_t kStyleDisabled = 0x2;
constexpr std::uint32_t kStyleHidden = 0x4;
// Buttons: one kind in the kind bits.
constexpr std::uint32_t kButtonKindMask = 0xF0;
constexpr std::uint32_t kButtonPush = 0x00;
constexpr std::uint32_t kButtonDefault = 0x10;
constexpr std::uint32_t kButtonCheckBox = 0x20;  // toggles itself when clicked
constexpr std::uint32_t kButtonRadio = 0x30;     // checks itself and clears its group when clicked
constexpr std::uint32_t kButtonGroupBox = 0x40;
// Combo boxes: items kept in order of their texts, letter case aside.
constexpr std::uint32_t kComboSorted = 0x100;
// Edits: a typed character other than a digit is refused (a text the program sets is not).
constexpr std::uint32_t kEditDigitsOnly = 0x200;
constexpr std::uint32_t kButtonOwnerDraw = 0x50;  // painted by its parent (kMsgDrawItem)

// Window classes of the controls (the kinds of dialog template items).
inline constexpr const char* kClassButton = "BUTTON";
inline constexpr const char* kClassEdit = "EDIT";
inline constexpr const char* kClassStatic = "STATIC";
inline constexpr const char* kClassComboBox = "COMBOBOX";
inline constexpr const char* kClassSpin = "SPIN";
inline constexpr const char* kClassProgress = "PROGRESS";
inline constexpr const char* kClassTab = "TAB";  // a row of tabs: its items, one selected
inline constexpr const char* kClassDialog = "DIALOG";
inline constexpr const char* kClassListView = "LISTVIEW";  // report view, single selection

// The control ids of a dialog's OK and Cancel buttons.
constexpr unsigned kIdDialogOk = 1;
constexpr unsigned kIdDialogCancel = 2;
