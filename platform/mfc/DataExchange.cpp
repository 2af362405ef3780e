/*
 * Moves values between a dialog's fields and its controls, with one exchange function per kind of
 * control. Each function finds its control by id through the dialog, then either writes the field
 * into the control or, when saving, reads the control back into the field. A value that fails
 * validation goes through CDataExchange::Fail, which shows a warning and throws, so UpdateData
 * stops the exchange partway and the remaining exchange calls never run.
 */
#include "platform/mfc/DataExchange.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/mfc/Dialog.h"
#include "platform/win/MessageBox.h"
#include "platform/win/ResourceModule.h"
#include "platform/win/WindowSystem.h"

namespace {

WindowHandle ControlOf(CDataExchange& dx, unsigned id) { return dx.Dialog().Item(id).Handle(); }

// strtol skips leading blanks, and trailing spaces or tabs are allowed after the digits; anything
// else fails. Examples: "  42 \t" gives 42, "42x" fails, "" fails (end == start), and a number
// beyond int's range fails.
bool ParseInt(const std::string& text, int& value) {
  const char* start = text.c_str();
  char* end = nullptr;
  // strtol sets errno only on overflow and never clears it, so a stale ERANGE must be cleared
  // first.
  errno = 0;
  const long parsed = std::strtol(start, &end, 10);
  if (end == start || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return false;
  value = static_cast<int>(parsed);
  return true;
}

// The message follows the resource language: the Japanese text when the resources are Japanese,
// otherwise the English one.
const char* IntegerMessage() {
  return ResourceLanguage() == kLangJapanese ? "整数を入力してください。" : "Enter a whole number.";
}

}  // namespace

void CDataExchange::Fail(std::string_view message) {
  ShowMessageBox(ResourceTextInAnsi(std::string(message)), "", kMbOk | kMbIconWarning);
  // The throw unwinds out of DoDataExchange; CDialog::UpdateData catches it and answers false.
  throw DataExchangeFailure{};
}

void ExchangeInt(CDataExchange& dx, unsigned id, int& value) {
  CControl control(ControlOf(dx, id));
  if (!dx.SaveAndValidate()) {
    control.SetText(std::to_string(value));
    return;
  }
  int parsed = 0;
  // Fail does not return, so the field is assigned only when parsing succeeds; on failure it keeps
  // its old value.
  if (!ParseInt(control.Text(), parsed)) dx.Fail(IntegerMessage());
  value = parsed;
}

void ExchangeText(CDataExchange& dx, unsigned id, std::string& value) {
  CControl control(ControlOf(dx, id));
  if (dx.SaveAndValidate()) {
    value = control.Text();
  } else {
    control.SetText(value);
  }
}

void ExchangeCheck(CDataExchange& dx, unsigned id, int& value) {
  CButtonControl button(ControlOf(dx, id));
  if (dx.SaveAndValidate()) {
    value = button.Check();
  } else {
    button.SetCheck(value);
  }
}

// When saving, the loop does not break, so if several buttons are checked the last one wins; with
// none checked the field is -1. When loading, every button in the group is set, so a value outside
// 0..size-1 clears them all.
void ExchangeRadio(CDataExchange& dx, unsigned firstId, int& value) {
  const std::vector<WindowHandle> group = RadioGroupOf(ControlOf(dx, firstId));
  if (dx.SaveAndValidate()) {
    value = -1;
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (CButtonControl(group[i]).Check() != 0) value = static_cast<int>(i);
    }
    return;
  }
  for (std::size_t i = 0; i < group.size(); ++i)
    CButtonControl(group[i]).SetCheck(static_cast<int>(i) == value);
}

void ExchangeComboIndex(CDataExchange& dx, unsigned id, int& index) {
  CComboControl combo(ControlOf(dx, id));
  if (dx.SaveAndValidate()) {
    index = combo.Selection();
  } else {
    combo.SetSelection(index);
  }
}

// Only attaches the wrapper and moves no value, so it behaves the same in both directions.
void ExchangeControl(CDataExchange& dx, unsigned id, CControl& control) {
  control.Attach(ControlOf(dx, id));
}
