/*
 * Builds a moveable, shareable block holding the bytes plus any text terminator and hands it to
 * the clipboard. The block is freed on every failure that happens before the clipboard takes it.
 */
#include "plugin/extract/ClipboardOutput.h"

#include <cstring>

#include "platform/win/Clipboard.h"

namespace {

// Formats other than the three text ones get no terminator.
std::size_t TerminatorSize(unsigned format) {
  if (format == kClipboardText || format == kClipboardOemText) return 1;
  return format == kClipboardUnicodeText ? 2 : 0;
}

}  // namespace

bool PutClipboardData(const void* bytes, std::size_t length, unsigned format, bool emptyFirst) {
  const std::size_t terminator = TerminatorSize(format);
  const GlobalHandle block =
      AllocateGlobalBlock(kGlobalMoveable | kGlobalShare, length + terminator);
  if (block == 0) return false;
  char* data = static_cast<char*>(LockGlobalBlock(block));
  // An empty stream copies nothing, so the block holds only the terminator.
  if (length > 0) std::memcpy(data, bytes, length);
  std::memset(data + length, 0, terminator);
  UnlockGlobalBlock(block);
  if (!ClipboardOpen(0)) {
    FreeGlobalBlock(block);
    return false;
  }
  if (emptyFirst) ClipboardEmpty();
  if (!ClipboardSetData(format, block)) {
    FreeGlobalBlock(block);
    ClipboardClose();
    return false;
  }
  // After a successful set the clipboard owns the block, so it is not freed here; the answer is
  // whether closing succeeded.
  return ClipboardClose();
}
