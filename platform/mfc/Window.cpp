/*
 * Wraps one window handle and turns the window system's messages into calls of virtual handlers.
 * Attach installs a lambda as the window procedure, and that lambda forwards every message to
 * WindowProc, which picks the handler by message kind and turns its answer into the procedure's
 * integer result. The handle is the only state: kMsgDestroyed sets it to 0, so every later call on
 * the object works on handle 0. The destructor removes the procedure before destroying, so a
 * window still there when the object goes dies without reaching any handler.
 */
#include "platform/mfc/Window.h"

#include "platform/mfc/OwnerDrawnButton.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/WindowSystem.h"

CWindow::~CWindow() {
  // An object whose window was destroyed already, or never attached, has nothing to tear down.
  if (window_ == 0) return;
  SetWindowProcedure(window_, nullptr);  // the object is going: its handlers must not run
  DestroyWindowRecord(window_);
}

bool CWindow::DestroyWindow() {
  if (window_ == 0) return false;
  return DestroyWindowRecord(window_);  // kMsgDestroyed sets the handle to 0
}

// Reads through a temporary CControl wrapper over the same handle, which IsVisible also does.
std::string CWindow::Text() const { return CControl(window_).Text(); }

void CWindow::SetText(std::string_view text) { ChangeWindowText(window_, text); }

void CWindow::Show(bool visible) { ChangeWindowVisible(window_, visible); }

bool CWindow::IsVisible() const { return CControl(window_).IsVisible(); }

void CWindow::CenterWindow() {
  const WindowRecord* record = FindWindowRecord(window_);
  if (record == nullptr) return;
  const WindowRecord* parent = FindWindowRecord(record->parent);
  // Example: a 200 by 100 window over a parent at 0,0,800,600 gets left 300 and top 250. A window
  // larger than the area gets a left or top before the area's own.
  const WindowRect area =
      parent != nullptr ? parent->rect : WindowRect{0, 0, kScreenWidth, kScreenHeight};
  const int left = area.left + (area.Width() - record->rect.Width()) / 2;
  const int top = area.top + (area.Height() - record->rect.Height()) / 2;
  ChangeWindowRect(window_, {left, top, left + record->rect.Width(), top + record->rect.Height()});
}

CControl CWindow::Item(unsigned id) const { return CControl(FindChildWindow(window_, id)); }

void CWindow::OnRightButtonDown() {
  // The window sends itself the context-menu message, which comes back through WindowProc to
  // OnContextMenu with this window and the packed cursor point.
  SendWindowMessage(window_, kMsgContextMenu, window_, MakePointParam(CursorPosition()));
}

bool CWindow::ReflectDrawItem(const DrawItemRecord& record) {
  COwnerDrawnButton* button = OwnerDrawnButtonOf(record.item);
  // The answer 0 goes back for an item that no owner-drawn button object took over.
  if (button == nullptr) return false;
  button->DrawItem(record);
  return true;
}

void CWindow::Attach(WindowHandle window) {
  window_ = window;
  SetWindowProcedure(window, [this](const WindowMessage& message) { return WindowProc(message); });
}

std::intptr_t CWindow::WindowProc(const WindowMessage& message) {
  switch (message.message) {
    case kMsgCreate: return OnCreate();
    case kMsgCommand:
      // Both the command id and the notification code are unpacked from wParam.
      return OnCommand(CommandId(message.wParam), CommandNotification(message.wParam)) ? 1 : 0;
    case kMsgClose: OnClose(); return 0;
    case kMsgDestroy: OnDestroy(); return 0;
    case kMsgClick: OnLeftButtonDown(); return 0;
    case kMsgRightClick: OnRightButtonDown(); return 0;
    case kMsgContextMenu:
      OnContextMenu(static_cast<WindowHandle>(message.wParam), PointOfParam(message.lParam));
      return 0;
    case kMsgDrawItem:
      return ReflectDrawItem(*reinterpret_cast<const DrawItemRecord*>(message.lParam)) ? 1 : 0;
    case kMsgNotify: OnNotify(*reinterpret_cast<const ListViewNotice*>(message.lParam)); return 0;
    case kMsgPaint: OnPaint(reinterpret_cast<DeviceContext>(message.wParam)); return 0;
    case kMsgHelp: return OnHelpInfo(*reinterpret_cast<const HelpInfo*>(message.lParam)) ? 1 : 0;
    // This is the point where the handle becomes 0, whoever destroyed the window.
    case kMsgDestroyed: window_ = 0; return 0;
    default: return 0;
  }
}
