// A window object of the class library: owns one window of the window system and receives its
// messages through ordinary virtual handlers. The handle becomes 0 when the window is destroyed,
// whoever destroys it; deleting the object destroys a window that is still there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/mfc/Control.h"
#include "platform/win/Gdi.h"
#include "platform/win/WindowMessages.h"

struct DrawItemRecord;

class CWindow {
 public:
  CWindow() = default;
  virtual ~CWindow();
  CWindow(const CWindow&) = delete;
  CWindow& operator=(const CWindow&) = delete;

  WindowHandle Handle() const { return window_; }

  // The window destruction the class library calls wherever it destroys a window object's window.
  // Answers false when there was no window.
  virtual bool DestroyWindow();

  std::string Text() const;
  void SetText(std::string_view text);
  void Show(bool visible);
  bool IsVisible() const;
  // Centres the window over its parent, or on the screen when it has none.
  void CenterWindow();
  // A control of this window by its id; the wrapper has no window when there is no such control.
  CControl Item(unsigned id) const;

 protected:
  // Makes this object the receiver of the window's messages.
  void Attach(WindowHandle window);

  virtual std::intptr_t WindowProc(const WindowMessage& message);
  // Answers -1 to refuse the creation.
  virtual int OnCreate() { return 0; }
  // Answers whether the command was handled.
  virtual bool OnCommand(unsigned /*id*/, unsigned /*notification*/) { return false; }
  virtual void OnDestroy() {}
  virtual void OnClose() { DestroyWindow(); }
  virtual void OnLeftButtonDown() {}
  // Paints the window on the device context of its surface.
  virtual void OnPaint(DeviceContext /*dc*/) {}
  // By default asks this window for a context menu at the mouse position.
  virtual void OnRightButtonDown();
  // window: the window clicked (this one or a control); at: the screen point.
  virtual void OnContextMenu(WindowHandle /*window*/, ScreenPoint /*at*/) {}
  // A list view's notice of a selection change or a double click.
  virtual void OnNotify(const ListViewNotice& /*notice*/) {}
  // F1. The class library's own help does nothing here and answers true.
  virtual bool OnHelpInfo(const HelpInfo& /*info*/) { return true; }

 private:
  // A draw-item record goes back to the owner-drawn button object that took over the control.
  static bool ReflectDrawItem(const DrawItemRecord& record);

  WindowHandle window_ = 0;
};
