/*
 * Fills the message table from the module's string table using the fixed list of slots and string
 * ids, and shows a slot's text in the host alert after formatting it with printf rules, with an
 * icon chosen by severity. Slots missing from the list stay empty, and a slot outside the table
 * formats an empty text.
 */
#include "plugin/base/Messages.h"

#include <cstdarg>
#include <cstdio>

#include "platform/hostapi/AcroView.h"

std::array<std::string, kMessageSlots> gMessageTable;
char gMessageText[kMessageTextSize] = {};

namespace {

struct SlotString {
  int slot;
  unsigned id;
};

// In slot order; the ids are not (slot 6 holds 33013, slot 7 33006).
constexpr SlotString kSlotStrings[] = {
    {kMsgMenubarError, 33000},      {kMsgToolbarError, 33001},     {kMsgPageContentsError, 33002},
    {kMsgZoneContentsError, 33003}, {kMsgClipboardError, 33004},   {kMsgOutputFileError, 33005},
    {kMsgOutOfMemory, 33013},       {kMsgUnknownError, 33006},     {kMsgEnglishDictionary, 33007},
    {kMsgGermanDictionary, 33008},  {kMsgFrenchDictionary, 33009}, {kMsgPlatformVersion, 33010},
    {kMsgSecurity, 33011},          {kMsgNoHelpFile, 33012},       {kMsgNoZonesInRange, 33018},
};

std::int32_t IconForSeverity(int severity) {
  switch (severity) {
    case kSeverityInformation: return 3;
    // Information gives icon 3 and warning gives 2; error, like any other value, gives 1.
    case kSeverityWarning: return 2;
    default: return 1;
  }
}

}  // namespace

void LoadMessages(ModuleHandle module) {
  FreeMessages();
  char buffer[kMessageTextSize];
  for (const SlotString& entry : kSlotStrings) {
    // Because FreeMessages ran first, every slot after the first string that fails to load stays
    // empty.
    if (LoadResourceString(module, entry.id, buffer, sizeof buffer) == 0) return;
    gMessageTable[entry.slot] = buffer;
  }
}

int ShowMessage(int severity, int slot, ...) {
  static const std::string kNoText;
  const std::string& format = (slot >= 0 && slot < kMessageSlots) ? gMessageTable[slot] : kNoText;
  std::va_list args;
  va_start(args, slot);
  // A formatting error leaves an empty text rather than a partial one.
  if (std::vsnprintf(gMessageText, sizeof gMessageText, format.c_str(), args) < 0)
    gMessageText[0] = '\0';
  va_end(args);
  return CallHost<acroview::Alert>(gMessageText, IconForSeverity(severity), "OK", nullptr, nullptr,
                                   0);
}

void FreeMessages() {
  // Swapping with a fresh string releases each text's storage, which clear() alone would not.
  for (std::string& text : gMessageTable) std::string().swap(text);
}
