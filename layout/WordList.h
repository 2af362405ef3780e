// The sorted word list that de-hyphenation asks through the stemmer ("english.dic").
#pragma once

#include <memory>
#include <vector>

// A key (a stem without blanks) and its optional value (null means none), 0-terminated.
struct WordEntry {
  const char* Key;
  const char* Value;
};

// Halving search of entries sorted by unsigned bytes; answers 1 and the entry's value (null when it
// has none) when a key equals the word, else 0 and null.
int SearchWordEntries(const char* word, const WordEntry* entries, unsigned n, const char** value);

class CWordList {
 public:
  // Reads a file of lines (LF or CR LF) whose keys are already sorted and unique; answers 1 when it
  // held at least one key, else 0 with the list left empty.
  int Load(const char* path);
  // Answers 1 when the word is a key; value (when given) receives the key's value or null.
  int Lookup(const char* word, const char** value) const;
  void Clear();
  unsigned GetCount() const { return static_cast<unsigned>(entries_.size()); }

 private:
  // Every key and value, one after another: the list is read at every start, and one block costs
  // far fewer fresh pages than a string pair per entry.
  std::unique_ptr<char[]> text_;
  std::vector<WordEntry> entries_;  // point into text_
};
