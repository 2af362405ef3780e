// The sorted word list that de-hyphenation asks through the stemmer ("english.dic").
#pragma once

#include <string>
#include <vector>

// A key (a stem without blanks) and its optional value (empty means none).
struct WordEntry {
  std::string Key;
  std::string Value;
};

// Halving search of entries sorted by unsigned bytes; answers 1 and the entry's value (null when it has none)
// when a key equals the word, else 0 and null.
int SearchWordEntries(const char* word, const WordEntry* entries, unsigned n, const char** value);

class CWordList {
 public:
  // Reads a file of lines (LF or CR LF) whose keys are already sorted and unique; answers 1 when it held at
  // least one key, else 0 with the list left empty.
  int Load(const char* path);
  // Answers 1 when the word is a key; value (when given) receives the key's value or null.
  int Lookup(const char* word, const char** value) const;
  void Clear() { entries_.clear(); }
  unsigned GetCount() const { return static_cast<unsigned>(entries_.size()); }

 private:
  std::vector<WordEntry> entries_;
};
