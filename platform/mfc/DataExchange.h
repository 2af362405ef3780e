// Data exchange between a dialog's fields and its controls, in one direction per run. Reading a
// control that holds no valid value shows the class library's message and fails the exchange; the
// dialog's fields keep their values and the dialog stays open.
#pragma once

#include <string>
#include <string_view>

class CDialog;
class CControl;

class CDataExchange {
 public:
  CDataExchange(CDialog& dialog, bool saveAndValidate)
      : dialog_(dialog), saveAndValidate_(saveAndValidate) {}

  CDialog& Dialog() const { return dialog_; }
  // True: controls to fields (with validation); false: fields to controls.
  bool SaveAndValidate() const { return saveAndValidate_; }

  // Shows the message and ends the exchange; UpdateData answers false.
  [[noreturn]] void Fail(std::string_view message);

 private:
  CDialog& dialog_;
  bool saveAndValidate_;
};

// Thrown by CDataExchange::Fail and caught by CDialog::UpdateData.
struct DataExchangeFailure {};

// An edit holding an integer (blanks around it allowed); anything else fails the exchange.
void ExchangeInt(CDataExchange& dx, unsigned id, int& value);
void ExchangeText(CDataExchange& dx, unsigned id, std::string& value);
// A check box: 0 clear, 1 ticked.
void ExchangeCheck(CDataExchange& dx, unsigned id, int& value);
// A radio group given by its first button: the index of the checked button, -1 for none.
void ExchangeRadio(CDataExchange& dx, unsigned firstId, int& value);
// A combo box's selected item index, -1 for none.
void ExchangeComboIndex(CDataExchange& dx, unsigned id, int& index);
// Binds a control wrapper to the dialog's control (both directions).
void ExchangeControl(CDataExchange& dx, unsigned id, CControl& control);
