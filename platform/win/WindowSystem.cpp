/*
 * Keeps every window as a record in one table keyed by handle, with process-wide focus, capture
 * and cursor beside it. Creation links a record under its parent, and destruction unlinks it after
 * notifying it and its children. The Change* calls edit a record and pass a ControlChange to
 * whichever recording lives. The built-in procedure turns clicks and typed characters into check,
 * selection and text changes, and then sends kMsgCommand to the parent. Edits, sorted combo boxes
 * and list views keep their items, selection and cells in the same record.
 */
#include "platform/win/WindowSystem.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/win/MessageQueue.h"
#include "platform/win/WindowSurface.h"

namespace {

// std::map keeps each record at one address until it is erased, which is what lets callers hold
// the pointers Find answers.
std::map<WindowHandle, WindowRecord> gWindows;
// Handles come from this counter, so the first is 1 and none is reused within the process. That
// leaves 0 free to mean "no window".
WindowHandle gLastHandle = 0;
// The recording made last; each one keeps the one it replaced in previous_.
CControlChangeRecording* gRecording = nullptr;
WindowHandle gFocus = 0;
WindowHandle gCapture = 0;
ScreenPoint gCursor;

// Null for an unknown handle, 0 included.
WindowRecord* Find(WindowHandle window) {
  const auto it = gWindows.find(window);
  return it != gWindows.end() ? &it->second : nullptr;
}

// Changes are tagged with the control id, not the handle, so windows sharing an id are not told
// apart.
void Record(const WindowRecord& window, const char* property, std::string value) {
  CControlChangeRecording::Note({window.id, property, std::move(value)});
}

// Only the masked bits are compared, so other style bits on a button do not affect its kind.
bool IsButtonKind(const WindowRecord& window, std::uint32_t kind) {
  return window.className == kClassButton && (window.style & kButtonKindMask) == kind;
}

// The built-in behaviour of edits: the selection messages, typed characters (the parent hears of a
// change) and a click, which gives the edit the focus.
std::intptr_t EditProcedure(const WindowMessage& message, const WindowRecord& edit) {
  switch (message.message) {
    case kMsgSetSelection:
      ChangeEditSelection(edit.handle, static_cast<int>(message.wParam),
                          static_cast<int>(message.lParam));
      return 0;
    case kMsgGetSelection:
      // << binds tighter than |, so the start fills the low 16 bits and the end the high 16. For
      // example, start 2 and end 5 give 2 | 5 << 16 = 327682.
      return static_cast<std::intptr_t>(edit.selectionStart | edit.selectionEnd << 16);
    case kMsgChar: {
      const char typed = static_cast<char>(message.wParam);
      // A disabled edit ignores typing, and the parent hears only when at least one character was
      // taken.
      if (edit.enabled && TypeIntoEdit(edit.handle, std::string_view(&typed, 1))) {
        SendWindowMessage(edit.parent, kMsgCommand, MakeCommandParam(edit.id, kNotifyEditChanged),
                          edit.handle);
      }
      return 0;
    }
    case kMsgClick:
      if (edit.enabled && edit.visible) SetFocusWindow(edit.handle);
      return 0;
    default: return 0;
  }
}

// The built-in behaviour of controls: a click on an enabled, visible button checks it as its kind
// says, then tells the parent; a right click asks the parent for a context menu.
std::intptr_t ControlProcedure(const WindowMessage& message) {
  const WindowRecord* control = Find(message.window);
  // A right click is handled for every class, edits included, and the parent's answer becomes this
  // message's result.
  if (message.message == kMsgRightClick && control != nullptr) {
    return SendWindowMessage(control->parent, kMsgContextMenu, control->handle,
                             MakePointParam(gCursor));
  }
  if (control != nullptr && control->className == kClassEdit)
    return EditProcedure(message, *control);
  if (message.message != kMsgClick || control == nullptr || control->className != kClassButton)
    return 0;
  if (!control->enabled || !control->visible || IsButtonKind(*control, kButtonGroupBox)) return 0;
  // Any nonzero check becomes 0, and 0 becomes 1.
  if (IsButtonKind(*control, kButtonCheckBox))
    ChangeWindowCheck(control->handle, control->check == 0 ? 1 : 0);
  if (IsButtonKind(*control, kButtonRadio)) {
    // The clicked radio is checked and every other radio of its group is unchecked, each change
    // recorded.
    for (WindowHandle radio : RadioGroupOf(control->handle))
      ChangeWindowCheck(radio, radio == control->handle);
  }
  // The notification comes after the check has changed, so the parent reads the new state.
  // Disabled, hidden and group-box buttons never notify.
  SendWindowMessage(control->parent, kMsgCommand, MakeCommandParam(control->id, kNotifyClicked),
                    control->handle);
  return 0;
}

}  // namespace

WindowHandle CreateWindowRecord(WindowSpec spec) {
  WindowRecord* parent = nullptr;
  // The parent is checked before a handle is taken, so a failed creation uses no handle.
  if (spec.parent != 0 && (parent = Find(spec.parent)) == nullptr) return 0;
  WindowRecord window;
  window.handle = ++gLastHandle;
  window.parent = spec.parent;
  window.id = spec.id;
  window.className = std::move(spec.className);
  window.text = std::move(spec.text);
  window.style = spec.style;
  window.rect = spec.rect;
  window.visible =
      (spec.style & kStyleHidden) == 0 && spec.parent != 0;  // top-level windows are shown later
  window.enabled = (spec.style & kStyleDisabled) == 0;
  // Each item starts with data 0, no column texts and image -1.
  for (std::string& item : spec.items) window.items.push_back({std::move(item), 0, {}, -1});
  window.procedure =
      spec.procedure ? std::move(spec.procedure) : WindowProcedure(&ControlProcedure);
  if (parent != nullptr) parent->children.push_back(window.handle);
  // The handle is read out before the record is moved into the table.
  const WindowHandle handle = window.handle;
  gWindows.emplace(handle, std::move(window));
  return handle;
}

bool DestroyWindowRecord(WindowHandle window) {
  if (Find(window) == nullptr) return false;
  // The message goes while the record still exists, so the handler can still read it.
  SendWindowMessage(window, kMsgDestroy);
  WindowRecord* record = Find(window);  // the destroy handler may have destroyed it already
  if (record == nullptr) return true;
  // The list is copied because each child's destruction erases that child from this record's
  // children.
  const std::vector<WindowHandle> children = record->children;
  for (WindowHandle child : children) DestroyWindowRecord(child);
  // The children's handlers may have destroyed this window, so it is looked up again.
  record = Find(window);
  if (record == nullptr) return true;
  if (WindowRecord* parent = Find(record->parent)) std::erase(parent->children, window);
  // The procedure is moved out before the record is erased so that it can still receive
  // kMsgDestroyed. By then the window no longer exists for any lookup.
  const WindowProcedure procedure = std::move(record->procedure);
  gWindows.erase(window);
  DropWindowSurface(window);
  if (gFocus == window) gFocus = 0;
  if (gCapture == window) gCapture = 0;
  DiscardWindowMessages(window);
  if (procedure) procedure({window, kMsgDestroyed, 0, 0});
  return true;
}

bool WindowExists(WindowHandle window) { return Find(window) != nullptr; }

std::size_t WindowCount() { return gWindows.size(); }

const WindowRecord* FindWindowRecord(WindowHandle window) { return Find(window); }

WindowHandle FindChildWindow(WindowHandle parent, unsigned id) {
  const WindowRecord* record = Find(parent);
  if (record == nullptr) return 0;
  for (WindowHandle child : record->children) {
    // Children are searched in creation order, so the earliest child with the id wins.
    if (Find(child)->id == id) return child;
  }
  return 0;
}

bool IsWindowWithin(WindowHandle ancestor, WindowHandle window) {
  // The walk climbs the parent chain and ends at a top-level window, whose parent 0 is never
  // found.
  for (const WindowRecord* record = Find(window); record != nullptr;
       record = Find(record->parent)) {
    if (record->handle == ancestor) return true;
  }
  return false;
}

void SetWindowProcedure(WindowHandle window, WindowProcedure procedure) {
  if (WindowRecord* record = Find(window)) record->procedure = std::move(procedure);
}

void ChangeWindowText(WindowHandle window, std::string_view text) {
  if (WindowRecord* record = Find(window)) {
    record->text = text;
    record->selectionStart = record->selectionEnd = 0;
    // The stored copy is recorded, so the recording holds the text as it now stands.
    Record(*record, "text", record->text);
  }
}

void ChangeWindowEnabled(WindowHandle window, bool enabled) {
  if (WindowRecord* record = Find(window)) {
    record->enabled = enabled;
    Record(*record, "enabled", enabled ? "1" : "0");
  }
}

void ChangeWindowVisible(WindowHandle window, bool visible) {
  if (WindowRecord* record = Find(window)) {
    record->visible = visible;
    Record(*record, "visible", visible ? "1" : "0");
  }
}

void ChangeWindowRect(WindowHandle window, WindowRect rect) {
  // Not recorded. The window's surface takes the new size at its next WindowSurface call.
  if (WindowRecord* record = Find(window)) record->rect = rect;
}

void ChangeWindowCheck(WindowHandle window, int check) {
  if (WindowRecord* record = Find(window)) {
    record->check = check;
    Record(*record, "check", std::to_string(check));
  }
}

int CompareItemTexts(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    // Only A to Z are folded, and bytes compare as unsigned, so bytes above 127 sort after ASCII.
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  };
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return lower(a[i]) < lower(b[i]) ? -1 : 1;
  }
  // On a common prefix the shorter text sorts first. For example, "ab" against "ABC" gives -1, and
  // "ab" against "AB" gives 0.
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

int AddWindowItem(WindowHandle window, std::string_view text) {
  const WindowRecord* record = Find(window);
  if (record == nullptr) return -1;
  if (record->className != kClassComboBox || (record->style & kComboSorted) == 0)
    return InsertWindowItem(window, static_cast<int>(record->items.size()), text);
  // The new item goes before the first item that sorts strictly after it, so equal texts follow
  // the existing ones. For example, with items "a" and "c", adding "b" or "A" lands at index 1.
  const auto after =
      std::find_if(record->items.begin(), record->items.end(),
                   [&](const ListItem& item) { return CompareItemTexts(item.text, text) > 0; });
  return InsertWindowItem(window, static_cast<int>(after - record->items.begin()), text);
}

int InsertWindowItem(WindowHandle window, int index, std::string_view text) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return -1;
  // For example, with 3 items an index of 7 becomes 3 (append), and -2 becomes 0.
  const int at = std::clamp(index, 0, static_cast<int>(record->items.size()));
  record->items.insert(record->items.begin() + at, ListItem{std::string(text), 0, {}, -1});
  // The selection moves with its item, so the same item stays selected; for example, selection 2
  // with an insertion at 2 becomes 3. A selection of -1 never moves, since at is at least 0.
  if (record->selection >= at) ++record->selection;
  Record(*record, "item", std::string(text));
  return at;
}

void ChangeWindowItemData(WindowHandle window, int index, std::intptr_t data) {
  WindowRecord* record = Find(window);
  if (record != nullptr && index >= 0 && index < static_cast<int>(record->items.size())) {
    record->items[index].data = data;
  }
}

void ClearWindowItems(WindowHandle window) {
  if (WindowRecord* record = Find(window)) {
    record->items.clear();
    record->selection = -1;
    // A clear is recorded as an "item" change with an empty value.
    Record(*record, "item", "");
  }
}

void ChangeWindowSelection(WindowHandle window, int index) {
  if (WindowRecord* record = Find(window)) {
    // An index outside the items, negative or past the end, stores -1.
    record->selection = (index >= 0 && index < static_cast<int>(record->items.size())) ? index : -1;
    // A combo box shows the selected item in its edit part.
    if (record->className != kClassListView)
      record->text = record->selection >= 0 ? record->items[record->selection].text : std::string();
    Record(*record, "selection", std::to_string(record->selection));
  }
}

void ChangeWindowRange(WindowHandle window, int low, int high) {
  if (WindowRecord* record = Find(window)) {
    record->low = low;
    record->high = high;
    // The position is kept inside the range whichever way round low and high are given. For
    // example, low 10, high 0 and position 20 give 10.
    record->position = std::clamp(record->position, std::min(low, high), std::max(low, high));
    Record(*record, "range", std::to_string(low) + ".." + std::to_string(high));
  }
}

void ChangeWindowPosition(WindowHandle window, int position) {
  if (WindowRecord* record = Find(window)) {
    // The recorded value is the clamped one. For example, with range 0..100 a position of -5
    // stores and records 0.
    record->position = std::clamp(position, std::min(record->low, record->high),
                                  std::max(record->low, record->high));
    Record(*record, "position", std::to_string(record->position));
  }
}

void ChangeWindowIcon(WindowHandle window, unsigned icon) {
  if (WindowRecord* record = Find(window)) {
    record->icon = icon;
    Record(*record, "icon", std::to_string(icon));
  }
}

WindowRect ScreenRectOf(WindowHandle window) {
  const WindowRecord* record = Find(window);
  if (record == nullptr) return {};
  WindowRect rect = record->rect;
  for (const WindowRecord* parent = Find(record->parent); parent != nullptr;
       parent = Find(parent->parent)) {
    // Each ancestor's left and top are added, and a top-level rectangle is already on the screen.
    // For example, a child at (10,20) in a window at (100,50) gives (110,70).
    rect = {rect.left + parent->rect.left, rect.top + parent->rect.top,
            rect.right + parent->rect.left, rect.bottom + parent->rect.top};
  }
  return rect;
}

WindowHandle ChildWindowAt(WindowHandle parent, int x, int y, bool skipInvisible) {
  const WindowRecord* record = Find(parent);
  if (record == nullptr) return 0;
  for (WindowHandle child : record->children) {
    const WindowRecord* control = Find(child);
    if (skipInvisible && !control->visible) continue;
    const WindowRect& r = control->rect;
    // Right and bottom edges are excluded, and children are tried in creation order, so the
    // earliest child holding the point wins. For example, with r {0,0,10,10}, x = 10 misses.
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return child;
  }
  return 0;
}

void SetFocusWindow(WindowHandle window) {
  const WindowRecord* record = Find(window);
  // Setting the focused window again does nothing, so an edit does not tell its parent twice. An
  // unknown window leaves the focus where it is.
  if (record == nullptr || window == gFocus) return;
  gFocus = window;
  if (record->className == kClassEdit) {
    SendWindowMessage(record->parent, kMsgCommand, MakeCommandParam(record->id, kNotifySetFocus),
                      window);
  }
}

WindowHandle FocusWindow() { return gFocus; }

void SetCaptureWindow(WindowHandle window) {
  // Handle 0 never exists, so this cannot clear the capture; ReleaseCaptureWindow does that.
  if (WindowExists(window)) gCapture = window;
}

void ReleaseCaptureWindow() { gCapture = 0; }

WindowHandle CaptureWindow() { return gCapture; }

void SetCursorPosition(ScreenPoint point) { gCursor = point; }

ScreenPoint CursorPosition() { return gCursor; }

std::vector<WindowHandle> RadioGroupOf(WindowHandle radio) {
  const WindowRecord* record = Find(radio);
  const WindowRecord* parent = record != nullptr ? Find(record->parent) : nullptr;
  if (parent == nullptr) return {};
  const auto& siblings = parent->children;
  auto first = std::find(siblings.begin(), siblings.end(), radio);
  while (first != siblings.begin() && (Find(*first)->style & kStyleGroup) == 0) --first;
  std::vector<WindowHandle> group;
  for (auto it = first; it != siblings.end(); ++it) {
    const WindowRecord* sibling = Find(*it);
    if (it != first && (sibling->style & kStyleGroup) != 0) break;
    // Siblings of other kinds inside the range are skipped and do not end the group. For example,
    // with siblings A(group) B C D(group), C's group holds those of A, B and C that are radios.
    if (IsButtonKind(*sibling, kButtonRadio)) group.push_back(*it);
  }
  return group;
}

void RecordWindowPaint(WindowHandle window) {
  if (const WindowRecord* record = Find(window)) Record(*record, "painted", "");
}

// The new recording becomes the current one, and the destructor puts back the one it replaced.
CControlChangeRecording::CControlChangeRecording() : previous_(std::exchange(gRecording, this)) {}

CControlChangeRecording::~CControlChangeRecording() { gRecording = previous_; }

void CControlChangeRecording::Note(ControlChange change) {
  // With no recording alive, the change is dropped.
  if (gRecording != nullptr) gRecording->changes_.push_back(std::move(change));
}

void ChangeWindowTextLimit(WindowHandle window, std::size_t limit) {
  if (WindowRecord* record = Find(window)) {
    record->textLimit = limit;
    Record(*record, "limit", std::to_string(limit));
  }
}

void ChangeEditSelection(WindowHandle window, int start, int end) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return;
  const std::size_t size = record->text.size();
  const auto within = [size](int at) {
    // A negative offset means the end of the text, and a larger one stops at the end. For example,
    // with "hello", (4,-1) selects 4..5 and (9,2) selects 2..5. Selection changes are not
    // recorded.
    return at < 0 ? size : std::min(static_cast<std::size_t>(at), size);
  };
  record->selectionStart = std::min(within(start), within(end));
  record->selectionEnd = std::max(within(start), within(end));
}

bool TypeIntoEdit(WindowHandle window, std::string_view typed) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return false;
  // The edit works on a copy, so nothing changes or is recorded unless a character is taken.
  std::string text = record->text;
  std::size_t start = std::min(record->selectionStart, text.size());
  // A selection left beyond the text is clamped to it before use.
  std::size_t end = std::min(std::max(record->selectionEnd, start), text.size());
  bool taken = false;
  for (const char c : typed) {
    if ((record->style & kEditDigitsOnly) != 0 && (c < '0' || c > '9')) continue;
    // The length is counted after the selection is removed, so at the limit a character can still
    // replace a selection. For example, with limit 3 and "abc" all selected, 3 - 3 = 0 < 3, so
    // typing "x" gives "x".
    if (record->textLimit > 0 && text.size() - (end - start) >= record->textLimit) continue;
    text.replace(start, end - start, 1, c);
    // After the first character the selection has collapsed to the caret, so later characters are
    // inserted.
    end = ++start;
    taken = true;
  }
  if (!taken) return false;
  record->text = std::move(text);
  record->selectionStart = record->selectionEnd = start;
  Record(*record, "text", record->text);
  return true;
}

int AddListViewColumn(WindowHandle window, std::string_view heading, int width) {
  WindowRecord* record = Find(window);
  if (record == nullptr) return -1;
  record->columns.push_back({std::string(heading), width});
  Record(*record, "column", record->columns.back().heading);
  // Columns are only appended, so the index is the last one.
  return static_cast<int>(record->columns.size()) - 1;
}

void ChangeListViewColumnWidth(WindowHandle window, int column, int width) {
  WindowRecord* record = Find(window);
  if (record == nullptr || column < 0 || column >= static_cast<int>(record->columns.size())) return;
  record->columns[column].width = width;
  Record(*record, "width", std::to_string(column) + "=" + std::to_string(width));
}

void ChangeListViewItemText(WindowHandle window, int row, int column, std::string_view text) {
  WindowRecord* record = Find(window);
  if (record == nullptr || row < 0 || row >= static_cast<int>(record->items.size()) || column < 0)
    return;
  ListItem& item = record->items[row];
  if (column == 0) {
    item.text = text;
  } else {
    // Column n lives in subTexts[n - 1], grown with empty strings as needed. For example, column 3
    // on a row without column texts fills index 2 and leaves columns 1 and 2 empty. The column is
    // not checked against the added columns.
    if (item.subTexts.size() < static_cast<std::size_t>(column)) item.subTexts.resize(column);
    item.subTexts[column - 1] = text;
  }
  Record(*record, "cell",
         std::to_string(row) + "," + std::to_string(column) + "=" + std::string(text));
}

void ChangeListViewItemImage(WindowHandle window, int row, int image) {
  WindowRecord* record = Find(window);
  if (record == nullptr || row < 0 || row >= static_cast<int>(record->items.size())) return;
  // The image index is stored as given, without a check against imageCount.
  record->items[row].image = image;
  Record(*record, "image", std::to_string(row) + "=" + std::to_string(image));
}

void ChangeListViewImageCount(WindowHandle window, int count) {
  if (WindowRecord* record = Find(window)) {
    record->imageCount = count;
    Record(*record, "images", std::to_string(count));
  }
}
