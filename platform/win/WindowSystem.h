// Windows of the stand-in window system: one process-wide table of window records on the one UI
// thread. A control's state (check, list items, range, position) lives in its record, as it lives
// with the control's window on the platform. While a control change recording lives, every change
// made through the Change* calls is recorded in it, so tests can see what a window showed after it
// is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/WindowMessages.h"

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

using WindowProcedure = std::function<std::intptr_t(const WindowMessage&)>;

struct WindowRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

struct ListItem {
  std::string text;
  std::intptr_t data = 0;
  std::vector<std::string> subTexts;  // list views: the texts of columns 1 and on
  int image = -1;                     // list views: the index of the row's small image
};

struct ListColumn {
  std::string heading;
  int width = 0;
};

struct WindowSpec {
  std::string className;
  std::string text;
  unsigned id = 0;
  std::uint32_t style = 0;
  WindowHandle parent = 0;
  WindowRect rect;  // on the screen for a top-level window, in the parent's client area for a child
  std::vector<std::string> items;
  // Null: the built-in behaviour of the class (buttons check themselves and tell their parent).
  WindowProcedure procedure;
};

struct WindowRecord {
  WindowHandle handle = 0;
  WindowHandle parent = 0;
  unsigned id = 0;
  std::string className;
  std::string text;
  std::uint32_t style = 0;
  WindowRect rect;
  bool visible = false;
  bool enabled = true;
  int check = 0;                // buttons
  std::vector<ListItem> items;  // combo boxes and list views
  int selection = -1;
  std::size_t textLimit = 0;  // edits and combo boxes: the most characters typed, 0 for no limit
  // Edits: the selected bytes of the text, start before end; equal when only the caret is there.
  std::size_t selectionStart = 0, selectionEnd = 0;
  std::vector<ListColumn> columns;        // list views
  int imageCount = 0;                     // list views: the images of the small image list
  int low = 0, high = 100, position = 0;  // spin buttons and progress bars
  unsigned icon = 0;                      // statics showing an icon: its resource id
  std::vector<WindowHandle> children;     // in creation order
  WindowProcedure procedure;
};

// 0 when a parent is named that does not exist.
WindowHandle CreateWindowRecord(WindowSpec spec);
// Sends kMsgDestroy, destroys the children, drops the window's pending messages, then sends
// kMsgDestroyed. False when there is no such window.
bool DestroyWindowRecord(WindowHandle window);
bool WindowExists(WindowHandle window);
std::size_t WindowCount();
// Null when there is no such window. The record stays valid until the window is destroyed.
const WindowRecord* FindWindowRecord(WindowHandle window);
// The first child with that control id; 0 when none.
WindowHandle FindChildWindow(WindowHandle parent, unsigned id);
// True when window is ancestor itself or one of its descendants.
bool IsWindowWithin(WindowHandle ancestor, WindowHandle window);
void SetWindowProcedure(WindowHandle window, WindowProcedure procedure);

// Changes a property of a window; nothing happens for a window that does not exist. A new text puts
// an edit's caret at its start.
void ChangeWindowText(WindowHandle window, std::string_view text);
void ChangeWindowEnabled(WindowHandle window, bool enabled);
void ChangeWindowVisible(WindowHandle window, bool visible);
void ChangeWindowRect(WindowHandle window, WindowRect rect);
void ChangeWindowCheck(WindowHandle window, int check);
// How the platform compares item texts (sorting, exact search): letter case aside, bytes otherwise.
int CompareItemTexts(std::string_view a, std::string_view b);
// Answers the index of the new item, or -1. A sorted combo box puts it in order of the texts.
int AddWindowItem(WindowHandle window, std::string_view text);
// Inserts before index (at the end when index is past the items); answers the new item's index, or
// -1.
int InsertWindowItem(WindowHandle window, int index, std::string_view text);
void ChangeWindowItemData(WindowHandle window, int index, std::intptr_t data);
void ClearWindowItems(WindowHandle window);
// -1 selects nothing; an index outside the items selects nothing too.
void ChangeWindowSelection(WindowHandle window, int index);
void ChangeWindowRange(WindowHandle window, int low, int high);
void ChangeWindowPosition(WindowHandle window, int position);

void ChangeWindowIcon(WindowHandle window, unsigned icon);
void ChangeWindowTextLimit(WindowHandle window, std::size_t limit);

// Edits. Selects the bytes from start to end of the text, each kept within it (a negative one is
// the end).
void ChangeEditSelection(WindowHandle window, int start, int end);
// Types the characters in turn, each replacing the selection, as far as the edit takes them: a
// digits-only edit refuses others, and none goes past the text limit. The caret follows the last
// one taken. Answers whether any was taken.
bool TypeIntoEdit(WindowHandle window, std::string_view typed);

// List views. Column 0 of a row is the item's own text.
int AddListViewColumn(WindowHandle window, std::string_view heading,
                      int width);  // answers its index
void ChangeListViewColumnWidth(WindowHandle window, int column, int width);
void ChangeListViewItemText(WindowHandle window, int row, int column, std::string_view text);
void ChangeListViewItemImage(WindowHandle window, int row, int image);
void ChangeListViewImageCount(WindowHandle window, int count);

// The window's rectangle on the screen (children are placed in their parent's client area).
WindowRect ScreenRectOf(WindowHandle window);
// The child of parent whose rectangle holds the point of parent's client area, optionally skipping
// hidden ones; 0 when none.
WindowHandle ChildWindowAt(WindowHandle parent, int x, int y, bool skipInvisible);

// Keyboard focus, mouse capture and the mouse position: one each for the process. A destroyed
// window loses the focus and the capture. An edit that gets the focus tells its parent.
void SetFocusWindow(WindowHandle window);
WindowHandle FocusWindow();
void SetCaptureWindow(WindowHandle window);
void ReleaseCaptureWindow();
WindowHandle CaptureWindow();
void SetCursorPosition(ScreenPoint point);
ScreenPoint CursorPosition();

// The radio buttons of the group a radio button belongs to: among its siblings, from the nearest
// one at or before it that starts a group up to the next one that starts a group.
std::vector<WindowHandle> RadioGroupOf(WindowHandle radio);

struct ControlChange {
  unsigned id;  // the control id of the window changed
  std::string
      property;  // "text", "enabled", "visible", "check", "item", "selection", "range", "position",
                 // "icon", "limit", "column", "width", "cell", "image", "images", "painted"
  std::string value;
};
// Records the changes while it lives, and only then: a host that shows a progress window for every
// command of months keeps nothing. The one made last records; the one before takes over once it
// ends.
class CControlChangeRecording {
 public:
  CControlChangeRecording();
  ~CControlChangeRecording();
  CControlChangeRecording(const CControlChangeRecording&) = delete;
  CControlChangeRecording& operator=(const CControlChangeRecording&) = delete;

  // In the order made, since the recording started or was last cleared.
  const std::vector<ControlChange>& Changes() const { return changes_; }
  void Clear() { changes_.clear(); }
  // Adds the change to the recording that lives, if any.
  static void Note(ControlChange change);

 private:
  std::vector<ControlChange> changes_;
  CControlChangeRecording* previous_;
};
// Notes that the window painted itself (the value is empty).
void RecordWindowPaint(WindowHandle window);
