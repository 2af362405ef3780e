#include "layout/WordList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/win/RegularFileReading.h"

namespace {

// A line is read in pieces of this size, so a line longer than 79 bytes counts as several.
constexpr int kPieceSize = 80;

// Key: the text before the first TAB without its blanks; value: the text after it. The line end
// (LF, and the CR of a CR LF file) belongs to neither, nor does anything from a NUL byte on. Both
// are copied to text, each with its zero byte; an empty value is none. Answers where the entry's
// text ends.
char* ParsePiece(const char* piece, size_t length, char* text, WordEntry& entry) {
  size_t end = static_cast<size_t>(std::find(piece, piece + length, '\0') - piece);
  while (end > 0 && (piece[end - 1] == '\n' || piece[end - 1] == '\r')) --end;
  const char* tab = static_cast<const char*>(std::memchr(piece, '\t', end));
  entry.Key = text;
  text = std::remove_copy(piece, tab != nullptr ? tab : piece + end, text, ' ');
  *text++ = '\0';
  entry.Value = nullptr;
  if (tab != nullptr && tab + 1 < piece + end) {
    entry.Value = text;
    text = std::copy(tab + 1, piece + end, text);
    *text++ = '\0';
  }
  return text;
}

// The length of the piece at the start of text, as fgets with a piece-sized buffer would read it:
// up to and with the first line feed, at most one byte short of the piece size.
size_t PieceLength(const char* text, size_t left) {
  const size_t most = std::min(left, static_cast<size_t>(kPieceSize - 1));
  const char* feed = static_cast<const char*>(std::memchr(text, '\n', most));
  return feed != nullptr ? static_cast<size_t>(feed - text) + 1 : most;
}

// Calls visit(piece, length) for each piece of the file in order. Read in blocks and cut in memory:
// a block is far cheaper than a line read per piece, and a buffer of the whole file costs its
// pages.
template <class Visit>
void ForEachPiece(FILE* file, Visit&& visit) {
  char buffer[16384];
  size_t held = 0;
  for (;;) {
    held += std::fread(buffer + held, 1, sizeof buffer - held, file);
    const bool last = std::feof(file) || std::ferror(file);
    size_t at = 0;
    while (at < held) {
      const size_t length = PieceLength(buffer + at, held - at);
      // A piece without its line feed and short of the full size may go on in the next block.
      const bool whole = buffer[at + length - 1] == '\n' || length == kPieceSize - 1;
      if (!whole && !last) break;
      visit(buffer + at, length);
      at += length;
    }
    if (last) return;
    std::memmove(buffer, buffer + at, held - at);
    held -= at;
  }
}

}  // namespace

int SearchWordEntries(const char* word, const WordEntry* entries, unsigned n, const char** value) {
  if (value != nullptr) *value = nullptr;
  if (word == nullptr || entries == nullptr) return 0;
  while (n > 0) {
    const unsigned middle = n / 2;
    const int order = std::strcmp(word, entries[middle].Key);
    if (order == 0) {
      if (value != nullptr) *value = entries[middle].Value;
      return 1;
    }
    if (order > 0) entries += middle + n % 2;
    n /= 2;
  }
  return 0;
}

int CWordList::Load(const char* path) {
  Clear();
  if (path == nullptr || *path == 0) return 0;
  const FilePointer file = OpenRegularFileToRead(path);
  if (!file) return 0;
  // Counted first so that every entry is placed once: moving them as the list grows costs more than
  // reading the file twice.
  std::size_t pieces = 0;
  std::size_t bytes = 0;
  ForEachPiece(file.get(), [&](const char*, size_t length) {
    ++pieces;
    bytes += length;
  });
  std::rewind(file.get());
  // A piece's text takes at most its own bytes and two zero bytes.
  const std::size_t room = bytes + 2 * pieces;
  text_ = std::make_unique_for_overwrite<char[]>(room);
  entries_.reserve(pieces);
  char* next = text_.get();
  ForEachPiece(file.get(), [&](const char* piece, size_t length) {
    // A file changed since it was counted: what no longer fits is left out.
    if (length + 2 > room - static_cast<std::size_t>(next - text_.get())) return;
    WordEntry entry;
    char* end = ParsePiece(piece, length, next, entry);
    // An empty key would make every empty candidate a known word.
    if (*entry.Key == '\0') return;
    entries_.push_back(entry);
    next = end;
  });
  if (entries_.empty()) Clear();
  return entries_.empty() ? 0 : 1;
}

void CWordList::Clear() {
  entries_.clear();
  text_.reset();
}

int CWordList::Lookup(const char* word, const char** value) const {
  return SearchWordEntries(word, entries_.data(), GetCount(), value);
}
