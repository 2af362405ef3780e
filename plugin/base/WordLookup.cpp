/*
 * Answers the dictionary query by copying the word into a bounded buffer, stemming it in place and
 * asking the word list.
 */
#include "plugin/base/WordLookup.h"

#include <cstring>

#include "layout/StemWord.h"
#include "layout/WordList.h"
#include "plugin/base/PlugInGlobals.h"

int LookupWordCallback(const char* word) {
  if (gWordList == nullptr || word == nullptr) return 0;
  char stem[256];
  std::strncpy(stem, word, sizeof stem - 1);
  // strncpy adds no terminator when the word reaches 255 bytes.
  stem[sizeof stem - 1] = '\0';
  StemWord(stem);
  return gWordList->Lookup(stem, nullptr);
}
