// The dictionary procedure over the word list the build generates: the candidate is copied (at most
// 255 bytes), stemmed and looked up, as the extraction driver does. Stemming needs the 1252 runtime
// locale.
#pragma once

#include <cstring>

#include "layout/StemWord.h"
#include "layout/WordList.h"

inline const CWordList& GeneratedWordList() {
  static const CWordList list = [] {
    CWordList loaded;
    loaded.Load(VESK_INSTALL_DIR "/english.dic");
    return loaded;
  }();
  return list;
}

inline int LookupGeneratedWord(const char* word) {
  char stem[256] = {};
  std::strncpy(stem, word, sizeof stem - 1);
  return StemWord(stem) != 0 && GeneratedWordList().Lookup(stem, nullptr) != 0 ? 1 : 0;
}
