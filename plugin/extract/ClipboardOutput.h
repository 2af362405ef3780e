// Putting one output stream on the clipboard in one format.
#pragma once

#include <cstddef>

// Copies the bytes into a new shareable block, ended by one zero byte for the two code-page text
// formats and by two for UTF-16 text, and sets it as the format's data, emptying the clipboard
// first when asked. False when the block cannot be made, the clipboard cannot be opened or the set
// fails; then the block is freed and the clipboard keeps what it held (emptied or not).
bool PutClipboardData(const void* bytes, std::size_t length, unsigned format, bool emptyFirst);
