#include "platform/mfc/OwnerDrawnButton.h"

#include <map>

#include "platform/win/MessageQueue.h"

namespace {

// Maps each subclassed window handle to its wrapper, one entry per handle.
std::map<WindowHandle, COwnerDrawnButton*> gButtons;

}  // namespace

// Erased on destruction so OwnerDrawnButtonOf never answers a destroyed object.
COwnerDrawnButton::~COwnerDrawnButton() { gButtons.erase(Handle()); }

bool COwnerDrawnButton::SubclassDlgItem(unsigned id, WindowHandle parent) {
  // Drops the entry for any window held before, so resubclassing leaves no stale mapping.
  gButtons.erase(Handle());
  Attach(FindChildWindow(parent, id));
  // A failed lookup leaves no entry in the map.
  if (Handle() == 0) return false;
  gButtons[Handle()] = this;
  return true;
}

void COwnerDrawnButton::Redraw() {
  const WindowRecord* record = FindWindowRecord(Handle());
  if (record == nullptr) return;
  const int width = record->rect.Width(), height = record->rect.Height();
  // The picture matches the button's rect, and the item rect below starts at 0,0 on it.
  GdiHandle picture = CreateBitmapObject(width, height);
  DeviceContext dc = CreateMemoryDC();
  SelectGdiObject(dc, picture);
  SelectGdiObject(dc, NullBrush());  // a context starts with stock objects to put back
  SelectGdiObject(dc, BlackPen());
  DrawItemRecord item{kOwnerDrawButton, record->id, kDrawEntire,          0,
                      Handle(),         dc,         {0, 0, width, height}};
  // The record lives on this stack only while the parent handles the message.
  SendWindowMessage(record->parent, kMsgDrawItem, record->id,
                    reinterpret_cast<std::intptr_t>(&item));
  // For a 40 by 20 button the sampled pixel is (20, 10).
  painted_ = PixelAt(dc, width / 2, height / 2);
  DeleteMemoryDC(dc);
  DeleteGdiObject(picture);
}

COwnerDrawnButton* OwnerDrawnButtonOf(WindowHandle window) {
  const auto it = gButtons.find(window);
  return it != gButtons.end() ? it->second : nullptr;
}
