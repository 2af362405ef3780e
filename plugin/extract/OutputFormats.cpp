/*
 * Answers, for each of the five slots, its dialog filter, its clipboard format and whether it may
 * be used, all from one table indexed by slot number. Every slot from ANSI text to bitmap is
 * offered.
 */
#include "plugin/extract/OutputFormats.h"

#include "platform/mfc/Dialog.h"
#include "platform/win/Clipboard.h"

namespace {

// skipped is what the clipboard leaves off the front of a stream: the Unicode byte-order mark or
// the bitmap file header. terminator is the number of zero bytes that end a dropped stream.
constexpr OutputSlotInfo kSlots[kOutputSlotCount] = {
    {32840, "txt", 0, 1},   // "ANSI Text"
    {32844, "txt", 0, 1},   // "OEM Text"
    {32845, "txt", 2, 2},   // "Unicode Text": the byte-order mark
    {32842, "rtf", 0, 0},   // "Rich Text Format"
    {32841, "bmp", 14, 0},  // "Windows Bitmap": the file header
};

}  // namespace

const OutputSlotInfo& SlotInfo(int slot) { return kSlots[slot]; }

bool IsSlotOffered(int slot) { return slot >= OUT_ANSI_TEXT && slot <= OUT_BITMAP; }

unsigned SlotClipboardFormat(int slot) {
  switch (slot) {
    case OUT_ANSI_TEXT: return kClipboardText;
    case OUT_OEM_TEXT: return kClipboardOemText;
    case OUT_UNICODE_TEXT: return kClipboardUnicodeText;
    case OUT_RTF: return ClipboardRegisterFormat("Rich Text Format");
    default: return kClipboardDib;
  }
}

std::string SlotFilter(int slot) {
  char name[128] = "";
  LoadResourceString(DialogResources(), kSlots[slot].filterName, name, sizeof name);
  const std::string pattern = std::string("*.") + kSlots[slot].extension;
  return std::string(name) + " (" + pattern + ")|" + pattern + "|";
}
