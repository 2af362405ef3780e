// The common colour dialog. Headless: DoModal takes the dialog driver's colour answer (a colour,
// "show", or Cancel) or ends with Cancel. Every request is recorded for tests. The stand-in screen
// shows true colour, so every colour is solid and a chosen colour is given back as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/mfc/Window.h"
#include "platform/win/Gdi.h"

constexpr unsigned kColorRgbInit = 0x1;          // the initial colour is preselected
constexpr unsigned kColorFullOpen = 0x2;         // the custom-colour part starts open
constexpr unsigned kColorPreventFullOpen = 0x4;  // the custom-colour part cannot be opened
constexpr unsigned kColorSolidOnly = 0x80;       // only solid colours are offered

struct ColorDialogRequest {
  ColorRef initial;
  unsigned flags;
};
const std::vector<ColorDialogRequest>& ColorDialogLog();
void ClearColorDialogLog();

// What the dialog shows: its initial colour and which parts it offers.
std::string DescribeColorDialog(const ColorDialogRequest& request);

class CColorDialog {
 public:
  // A non-zero initial colour is preselected, as with kColorRgbInit.
  explicit CColorDialog(ColorRef initial = 0, unsigned flags = 0, CWindow* parent = nullptr);

  // kIdDialogOk or kIdDialogCancel.
  std::intptr_t DoModal();
  ColorRef GetColor() const { return color_; }

 private:
  ColorRef color_;
  unsigned flags_;
};
