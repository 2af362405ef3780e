#include "layout/WordList.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// A line is read in pieces of this size, so a line longer than 79 bytes counts as several.
constexpr int kPieceSize = 80;

// Key: the text before the first TAB without its blanks; value: the text after it. The line end (LF, and the
// CR of a CR LF file) belongs to neither.
WordEntry ParsePiece(const char* piece) {
  size_t end = std::strlen(piece);
  while (end > 0 && (piece[end - 1] == '\n' || piece[end - 1] == '\r')) --end;
  const char* tab = static_cast<const char*>(std::memchr(piece, '\t', end));
  const size_t keyEnd = tab != nullptr ? static_cast<size_t>(tab - piece) : end;
  WordEntry entry;
  for (size_t i = 0; i < keyEnd; ++i) {
    if (piece[i] != ' ') entry.Key += piece[i];
  }
  if (tab != nullptr) entry.Value.assign(tab + 1, piece + end);
  return entry;
}

}  // namespace

int SearchWordEntries(const char* word, const WordEntry* entries, unsigned n, const char** value) {
  if (value != nullptr) *value = nullptr;
  if (word == nullptr || entries == nullptr) return 0;
  while (n > 0) {
    const unsigned middle = n / 2;
    const int order = std::strcmp(word, entries[middle].Key.c_str());
    if (order == 0) {
      if (value != nullptr && !entries[middle].Value.empty()) *value = entries[middle].Value.c_str();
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
  std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path, "r"), &std::fclose);
  if (!file) return 0;
  char piece[kPieceSize];
  // Counted first so that every entry is placed once: moving them as the list grows costs more than
  // reading the file twice, and the list is read at every start.
  std::size_t pieces = 0;
  while (std::fgets(piece, kPieceSize, file.get()) != nullptr) ++pieces;
  std::rewind(file.get());
  entries_.reserve(pieces);
  while (std::fgets(piece, kPieceSize, file.get()) != nullptr) {
    WordEntry entry = ParsePiece(piece);
    // An empty key would make every empty candidate a known word.
    if (!entry.Key.empty()) entries_.push_back(std::move(entry));
  }
  return entries_.empty() ? 0 : 1;
}

int CWordList::Lookup(const char* word, const char** value) const {
  return SearchWordEntries(word, entries_.data(), GetCount(), value);
}
