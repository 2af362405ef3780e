/*
 * Keeps an in-process clipboard in global state: an open flag, the blocks held by format in the
 * order first set, a log of every call, and a countdown that makes sets fail. Registered format
 * names live apart from that state and survive a reset. The calls expect open, then empty or set,
 * then close. Even so, each call logs what it did, and a call made out of order is logged as
 * refused and has no other effect. DumpClipboard copies out the held blocks through
 * ClipboardFormats and ClipboardData.
 */
#include "platform/win/Clipboard.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>

#include "platform/win/AtomicFile.h"
#include "platform/win/FileError.h"

namespace {

struct ClipboardState {
  bool open = false;
  std::vector<std::pair<unsigned, GlobalHandle>> held;  // in the order set
  std::vector<std::string> log;
  // Counts down by one for each successful set. At 0 every set is refused, and a negative value
  // never reaches 0, so it never refuses.
  int setsLeft = -1;  // -1: no refusal
};

ClipboardState gClipboard;
// The name at index i is format 0xC000 + i. Names are only ever added, so a number stays valid.
std::vector<std::string> gRegisteredNames;  // format kFirstRegisteredFormat + index
constexpr unsigned kFirstRegisteredFormat = 0xC000;

bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

bool Logged(std::string entry, bool ok) {
  // A failed call is logged with " refused" added, for example "set 13 refused".
  gClipboard.log.push_back(ok ? std::move(entry) : std::move(entry) + " refused");
  return ok;
}

void FreeHeld() {
  for (const auto& [format, block] : gClipboard.held) FreeGlobalBlock(block);
  gClipboard.held.clear();
}

std::string FileNameOf(unsigned format) {
  std::string name = ClipboardFormatName(format);
  for (char& c : name) {
    // For example, "My Format" becomes the file name "My_Format".
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  }
  return name;
}

}  // namespace

bool ClipboardOpen(WindowHandle /*owner*/) {
  // Opening an open clipboard leaves it open and answers false.
  const bool ok = !gClipboard.open;
  gClipboard.open = true;
  return Logged("open", ok);
}

bool ClipboardEmpty() {
  // When the clipboard is closed, the blocks are kept and the call is only logged as refused.
  if (gClipboard.open) FreeHeld();
  return Logged("empty", gClipboard.open);
}

bool ClipboardSetData(unsigned format, GlobalHandle block) {
  const std::string entry = "set " + std::to_string(format);
  if (!gClipboard.open || !IsGlobalBlock(block) || gClipboard.setsLeft == 0)
    return Logged(entry, false);
  if (gClipboard.setsLeft > 0) --gClipboard.setsLeft;
  auto& held = gClipboard.held;
  const auto same =
      std::find_if(held.begin(), held.end(), [format](const auto& h) { return h.first == format; });
  if (same != held.end()) {
    // A new block for a format frees the old one. Setting the same block again keeps it. Either
    // way the format keeps its first position.
    if (same->second != block) FreeGlobalBlock(same->second);
    same->second = block;
  } else {
    held.emplace_back(format, block);
  }
  return Logged(entry, true);
}

bool ClipboardClose() {
  const bool ok = gClipboard.open;
  gClipboard.open = false;
  return Logged("close", ok);
}

unsigned ClipboardRegisterFormat(std::string_view name) {
  if (name.empty()) return 0;
  for (std::size_t i = 0; i < gRegisteredNames.size(); ++i) {
    // Names are compared without regard to case, so "Foo" and "FOO" both give the same number, for
    // example 0xC000.
    if (SameName(gRegisteredNames[i], name))
      return kFirstRegisteredFormat + static_cast<unsigned>(i);
  }
  gRegisteredNames.emplace_back(name);
  return kFirstRegisteredFormat + static_cast<unsigned>(gRegisteredNames.size() - 1);
}

std::vector<unsigned> ClipboardFormats() {
  std::vector<unsigned> formats;
  for (const auto& [format, block] : gClipboard.held) formats.push_back(format);
  return formats;
}

std::optional<std::string> ClipboardData(unsigned format) {
  for (const auto& [held, block] : gClipboard.held) {
    if (held != format) continue;
    const char* bytes = static_cast<const char*>(LockGlobalBlock(block));
    std::string copy(bytes, GlobalBlockSize(block));
    UnlockGlobalBlock(block);
    return copy;
  }
  return std::nullopt;
}

std::string ClipboardFormatName(unsigned format) {
  static const std::map<unsigned, std::string> kStandard = {
      {kClipboardText, "text"},
      {kClipboardOemText, "oem-text"},
      {kClipboardDib, "dib"},
      {kClipboardUnicodeText, "unicode-text"}};
  if (const auto found = kStandard.find(format); found != kStandard.end()) return found->second;
  // The subtraction is done only after the lower bound is checked, so an unsigned number below
  // 0xC000 never wraps into the index range.
  if (format >= kFirstRegisteredFormat && format - kFirstRegisteredFormat < gRegisteredNames.size())
    return gRegisteredNames[format - kFirstRegisteredFormat];
  return "format-" + std::to_string(format);
}

std::vector<std::string> DumpClipboard(const std::string& folder, std::string* failure) {
  std::vector<std::string> written;
  for (const unsigned format : ClipboardFormats()) {
    const std::string path = folder + "/" + FileNameOf(format) + ".bin";
    // Every format listed by ClipboardFormats is held, so the optional always has a value here.
    const std::string bytes = *ClipboardData(format);
    if (WriteFileAtomically(path, bytes.data(), bytes.size())) {
      written.push_back(path);
    } else if (failure != nullptr && failure->empty()) {
      *failure = path + ": " + FileErrorText(errno);
    }
  }
  return written;
}

const std::vector<std::string>& ClipboardLog() { return gClipboard.log; }

void RefuseClipboardSetsAfter(int count) { gClipboard.setsLeft = count; }

void ResetClipboard() {
  FreeHeld();
  // Clears the log, the open flag and the countdown. gRegisteredNames is separate, so format
  // numbers given out stay the same.
  gClipboard = ClipboardState{};
}
