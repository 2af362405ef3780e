// Buttons their owner paints: the draw-item record the parent receives, and a control wrapper that
// takes the record back from its parent (as the class library reflects it) and paints itself. The
// window system has no screen, so a paint goes onto a fresh picture of the button's size, and the
// colour at its centre is kept for whoever looks.
#pragma once

#include <optional>

#include "platform/mfc/Control.h"
#include "platform/win/Gdi.h"
#include "platform/win/WindowSystem.h"

constexpr unsigned kOwnerDrawButton = 4;  // controlType
constexpr unsigned kDrawEntire = 1;       // itemAction

struct DrawItemRecord {
  unsigned controlType;
  unsigned controlId;
  unsigned itemAction;
  unsigned itemState;
  WindowHandle item;
  DeviceContext dc;
  WindowRect rect;  // the item's own area on dc
};

class COwnerDrawnButton : public CControl {
 public:
  COwnerDrawnButton() = default;
  virtual ~COwnerDrawnButton();
  COwnerDrawnButton(const COwnerDrawnButton&) = delete;
  COwnerDrawnButton& operator=(const COwnerDrawnButton&) = delete;

  // Takes over the parent's control of that id; false when there is none.
  bool SubclassDlgItem(unsigned id, WindowHandle parent);
  // Paints the button now: its parent gets the draw-item record.
  void Redraw();
  // The colour at the centre of the last painting; empty before the first.
  std::optional<ColorRef> PaintedCentre() const { return painted_; }

  virtual void DrawItem(const DrawItemRecord& record) = 0;

 private:
  std::optional<ColorRef> painted_;
};

// The owner-drawn button object that took over the window, or null.
COwnerDrawnButton* OwnerDrawnButtonOf(WindowHandle window);
