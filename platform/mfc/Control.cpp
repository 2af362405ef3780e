/*
 * Gives the control classes their behaviour over the window system's records. Reads look up the
 * window's record and fall back to a neutral answer (empty text, false, 0 or -1) once the window
 * is gone. Writes go through the window system's Change calls, its item calls or a sent message.
 */
#include "platform/mfc/Control.h"

#include "platform/win/MessageQueue.h"
#include "platform/win/WindowSystem.h"

namespace {

// Keeps the low 16 bits as an unsigned number: 70000 becomes 4464 and -1 becomes 65535.
int Wrap16(int value) { return static_cast<std::uint16_t>(value); }

}  // namespace

bool CControl::IsAttached() const { return WindowExists(window_); }

std::string CControl::Text() const {
  const WindowRecord* record = FindWindowRecord(window_);
  return record != nullptr ? record->text : std::string();
}

void CControl::SetText(std::string_view text) { ChangeWindowText(window_, text); }

bool CControl::IsEnabled() const {
  const WindowRecord* record = FindWindowRecord(window_);
  return record != nullptr && record->enabled;
}

void CControl::Enable(bool enabled) { ChangeWindowEnabled(window_, enabled); }

bool CControl::IsVisible() const {
  const WindowRecord* record = FindWindowRecord(window_);
  return record != nullptr && record->visible;
}

void CControl::Show(bool visible) { ChangeWindowVisible(window_, visible); }

void CStaticControl::SetIcon(unsigned iconId) { ChangeWindowIcon(Handle(), iconId); }

void CEditControl::SetSelection(int start, int end) {
  // The start travels in the message's first parameter, the end in its second.
  SendWindowMessage(Handle(), kMsgSetSelection, static_cast<std::uintptr_t>(start), end);
}

// The answer packs the start in its low 16 bits and the end in the next 16: 0x00050002 gives {2,
// 5}.
std::pair<int, int> CEditControl::Selection() const {
  const std::intptr_t packed = SendWindowMessage(Handle(), kMsgGetSelection);
  return {static_cast<int>(packed & 0xFFFF), static_cast<int>((packed >> 16) & 0xFFFF)};
}

// A gone window answers 0, the same as unchecked.
int CButtonControl::Check() const {
  const WindowRecord* record = FindWindowRecord(Handle());
  return record != nullptr ? record->check : 0;
}

void CButtonControl::SetCheck(int check) { ChangeWindowCheck(Handle(), check); }

int CComboControl::Count() const {
  const WindowRecord* record = FindWindowRecord(Handle());
  return record != nullptr ? static_cast<int>(record->items.size()) : 0;
}

int CComboControl::AddItem(std::string_view text) { return AddWindowItem(Handle(), text); }

void CComboControl::Clear() { ClearWindowItems(Handle()); }

std::string CComboControl::ItemText(int index) const {
  const WindowRecord* record = FindWindowRecord(Handle());
  // A gone window or an index outside the items answers an empty text; ItemData answers -1 in the
  // same cases.
  if (record == nullptr || index < 0 || index >= static_cast<int>(record->items.size())) return {};
  return record->items[index].text;
}

std::intptr_t CComboControl::ItemData(int index) const {
  const WindowRecord* record = FindWindowRecord(Handle());
  if (record == nullptr || index < 0 || index >= static_cast<int>(record->items.size())) return -1;
  return record->items[index].data;
}

void CComboControl::SetItemData(int index, std::intptr_t data) {
  ChangeWindowItemData(Handle(), index, data);
}

// -1 stands for no selection and for a gone window alike.
int CComboControl::Selection() const {
  const WindowRecord* record = FindWindowRecord(Handle());
  return record != nullptr ? record->selection : -1;
}

void CComboControl::SetSelection(int index) { ChangeWindowSelection(Handle(), index); }

// Answers the first item, in order, for which CompareItemTexts answers 0.
int CComboControl::FindExact(std::string_view text) const {
  const WindowRecord* record = FindWindowRecord(Handle());
  if (record == nullptr) return -1;
  for (std::size_t i = 0; i < record->items.size(); ++i) {
    if (CompareItemTexts(record->items[i].text, text) == 0) return static_cast<int>(i);
  }
  return -1;
}

void CComboControl::LimitText(std::size_t characters) {
  ChangeWindowTextLimit(Handle(), characters);
}

void CSpinControl::SetRange(int low, int high) { ChangeWindowRange(Handle(), low, high); }

// Spin and progress positions both read the record's position field.
int CSpinControl::Position() const {
  const WindowRecord* record = FindWindowRecord(Handle());
  return record != nullptr ? record->position : 0;
}

void CSpinControl::SetPosition(int position) { ChangeWindowPosition(Handle(), position); }

// Both ends are cut to 16 bits before they are stored, so Low and High answer the wrapped values;
// a spin control's range is stored as given.
void CProgressControl::SetRange(int low, int high) {
  ChangeWindowRange(Handle(), Wrap16(low), Wrap16(high));
}

int CProgressControl::Low() const {
  const WindowRecord* record = FindWindowRecord(Handle());
  return record != nullptr ? record->low : 0;
}

int CProgressControl::High() const {
  const WindowRecord* record = FindWindowRecord(Handle());
  return record != nullptr ? record->high : 0;
}

int CProgressControl::Position() const {
  const WindowRecord* record = FindWindowRecord(Handle());
  return record != nullptr ? record->position : 0;
}

void CProgressControl::SetPosition(int position) { ChangeWindowPosition(Handle(), position); }
