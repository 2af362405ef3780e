// The output format slots: one in-memory stream per format an extraction writes, each with its
// clipboard format and its save-dialog filter.
#pragma once

#include <string>

enum OutputFormatSlot {
  OUT_ANSI_TEXT = 0,
  OUT_OEM_TEXT = 1,
  OUT_UNICODE_TEXT = 2,
  OUT_RTF = 3,
  OUT_BITMAP = 4,
  kOutputSlotCount = 5,
  OUT_NONE = 6,
};

struct OutputSlotInfo {
  unsigned filterName;  // string resource
  const char* extension;
  unsigned skipped;     // bytes of the stream left off on the clipboard
  unsigned terminator;  // zero bytes that end a dropped stream
};

const OutputSlotInfo& SlotInfo(int slot);
// Whether the slot's writer is there, so that the slot may be chosen and written: every slot has
// one.
bool IsSlotOffered(int slot);
// The clipboard format of the slot (the rich text format is registered by name).
unsigned SlotClipboardFormat(int slot);
// "ANSI Text (*.txt)|*.txt|", from the filter name in the dialogs' resources.
std::string SlotFilter(int slot);
