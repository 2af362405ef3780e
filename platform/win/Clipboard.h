// The clipboard: one store of data blocks by format, held by the process (the host) for every
// program in it. A program opens it (only one at a time), may empty it, sets global memory blocks,
// which the clipboard then owns, and closes it. Standard formats have fixed numbers; other formats
// are registered by name, the same name (in any case) always giving the same number. Every call is
// logged so that tests can see what was done in which order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/GlobalMemory.h"
#include "platform/win/WindowHandle.h"

constexpr unsigned kClipboardText = 1;
constexpr unsigned kClipboardOemText = 7;
constexpr unsigned kClipboardDib = 8;
constexpr unsigned kClipboardUnicodeText = 13;

// False while the clipboard is open already.
bool ClipboardOpen(WindowHandle owner);
// Frees every block held; false when the clipboard is not open.
bool ClipboardEmpty();
// Replaces the format's data with the block and takes it over; false (the block stays the caller's)
// when the clipboard is not open, the block does not exist or the set is refused.
bool ClipboardSetData(unsigned format, GlobalHandle block);
// False when the clipboard was not open.
bool ClipboardClose();
// 0 for an empty name.
unsigned ClipboardRegisterFormat(std::string_view name);

// The formats held, in the order they were first set since the last empty.
std::vector<unsigned> ClipboardFormats();
// A copy of the format's bytes; nothing when the format is not held.
std::optional<std::string> ClipboardData(unsigned format);
// "text", "oem-text", "dib", "unicode-text", a registered name, or "format-<number>".
std::string ClipboardFormatName(unsigned format);
// Writes each format held into folder/<name>.bin (characters outside letters, digits, '-' and '_'
// become '_') as WriteFileAtomically does, and answers the files written; a file that cannot be
// written is left out, the first of them kept in *failure as "PATH: REASON" when failure is given.
std::vector<std::string> DumpClipboard(const std::string& folder, std::string* failure = nullptr);

// "open", "open refused", "empty", "set <format>", "set <format> refused", "close", ...
const std::vector<std::string>& ClipboardLog();
// The next count sets succeed and every later one is refused, until the next reset (tests).
void RefuseClipboardSetsAfter(int count);
// Closes and empties the clipboard (freeing its blocks), forgets the log and the refusal;
// registered formats stay.
void ResetClipboard();
