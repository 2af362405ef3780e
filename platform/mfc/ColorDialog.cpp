/*
 * Runs the colour dialog with no screen. Each DoModal records its request in a file-local log,
 * then replays the driver's scripted steps for the colour answer, printing the dialog's
 * description on each show step.
 */
#include "platform/mfc/ColorDialog.h"

#include <iostream>

#include "platform/mfc/DialogDriver.h"

namespace {

std::vector<ColorDialogRequest> gRequests;

// ColorRef keeps red in the low byte, green in the next and blue in the third: 0x00336699 gives
// "153,102,51".
std::string RgbText(ColorRef color) {
  return std::to_string(color & 0xFF) + "," + std::to_string((color >> 8) & 0xFF) + "," +
         std::to_string((color >> 16) & 0xFF);
}

}  // namespace

const std::vector<ColorDialogRequest>& ColorDialogLog() { return gRequests; }

void ClearColorDialogLog() { gRequests.clear(); }

std::string DescribeColorDialog(const ColorDialogRequest& request) {
  std::string text = "color dialog";
  if ((request.flags & kColorRgbInit) != 0) text += " color=" + RgbText(request.initial);
  if ((request.flags & kColorSolidOnly) != 0) text += " solid-only";
  text += (request.flags & kColorFullOpen) != 0 ? " custom-open" : " custom-closed";
  if ((request.flags & kColorPreventFullOpen) != 0) text += " custom-locked";
  return text + "\n";
}

// The colour is cut to 24 bits, and any non-zero initial colour adds kColorRgbInit; an initial 0
// leaves the flags as given.
CColorDialog::CColorDialog(ColorRef initial, unsigned flags, CWindow* /*parent*/)
    : color_(initial & 0xFFFFFF), flags_(initial != 0 ? flags | kColorRgbInit : flags) {}

std::intptr_t CColorDialog::DoModal() {
  const ColorDialogRequest request{color_, flags_};
  gRequests.push_back(request);
  std::optional<DialogAnswer> answer = TakeDialogAnswer(kColorDialogAnswer);
  if (!answer) {
    NoteDialogProblem("the color dialog came up with no answer, so it was cancelled");
    return kIdDialogCancel;
  }
  // Steps run in order, and the first Cancel click or chosen colour ends the dialog, so only show
  // steps before it print. A chosen colour travels in the step's control field.
  for (const DialogStep& step : answer->steps) {
    if (step.action == DialogStep::Action::Show)
      std::cout << DescribeColorDialog(request) << std::flush;
    if (step.action == DialogStep::Action::Click && step.control == kIdDialogCancel)
      return kIdDialogCancel;
    if (step.action == DialogStep::Action::ChooseColor) {
      color_ = step.control & 0xFFFFFF;
      return kIdDialogOk;
    }
  }
  NoteDialogProblem("the color dialog took no color from its answer, so it was cancelled");
  return kIdDialogCancel;
}
