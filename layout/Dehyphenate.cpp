/*
 * Decides whether a head word ending in a dash and a tail word from the next line form one
 * dictionary word. Both are turned into code page 1252 bytes with typographic dashes and quotes
 * made plain, cut to the parts touching the break, joined, lower-cased and stripped of edge
 * punctuation and a possessive before the callback is asked.
 */
#include "layout/Dehyphenate.h"

#include <algorithm>
#include <string>

#include "platform/win/RuntimeLocale.h"

namespace {

constexpr int kWordBytes = 256;

// The word in code page 1252 (at most 255 bytes, '?' for what has no byte), its typographic dashes
// and quotes made plain.
std::string PlainBytes(const CWideString& word) {
  char bytes[kWordBytes] = {};
  const int needed = word.ToBytes(kCodePageWestern, bytes, kWordBytes - 1, nullptr, 0, '?');
  // The reported count is clamped to the 255 bytes the buffer kept.
  std::string out(bytes, static_cast<size_t>(std::min(needed, kWordBytes - 1)));
  for (char& c : out) {
    switch (static_cast<unsigned char>(c)) {
      case 0x96:
      case 0x97:
      case 0xAD: c = '-'; break;
      case 0x93:
      case 0x94: c = '"'; break;
      case 0x91:
      case 0x92: c = '\''; break;
      default: break;
    }
  }
  return out;
}

bool IsDigitByte(char c) { return LocaleIsDigit(static_cast<unsigned char>(c)); }
bool IsPunctByte(char c) { return LocaleIsPunct(static_cast<unsigned char>(c)); }

}  // namespace

int DehyphenateWord(const CWideString& headText, const CWideString& tailText,
                    DictionaryCallback callback) {
  std::string head = PlainBytes(headText);
  std::string tail = PlainBytes(tailText);
  // Either part empty or holding a blank, or a head not ending in a dash, is refused.
  if (head.empty() || tail.empty() || head.find(' ') != std::string::npos ||
      tail.find(' ') != std::string::npos || head.back() != '-') {
    return 0;
  }
  head.pop_back();
  if (head.empty()) return 0;
  // Keeps only the head after its last '-' or '/' and the tail before its first: head "self-con"
  // and tail "tained/x" give "con" and "tained".
  for (char cut : {'-', '/'}) {
    head.erase(0, head.rfind(cut) + 1);  // npos + 1 == 0: nothing to cut
    tail.erase(std::min(tail.find(cut), tail.size()));
  }
  // A digit on either side of the break, as in "1990-" and "2000", is refused.
  if (head.empty() || tail.empty() || IsDigitByte(head.back()) || IsDigitByte(tail.front()))
    return 0;

  std::string word = head + tail;
  for (char& c : word) c = static_cast<char>(LocaleToLower(static_cast<unsigned char>(c)));
  // Head "(con-" and tail "tent's)" join as "(content's)", are trimmed to "content's" and cut to
  // "content".
  size_t first = 0;
  while (first < word.size() && IsPunctByte(word[first])) ++first;
  size_t last = word.size();
  while (last > first && IsPunctByte(word[last - 1])) --last;
  word = word.substr(first, last - first);
  word.erase(std::min(word.find("'s"), word.size()));
  // An empty word is no word, whatever the dictionary holds.
  if (word.empty() || callback == nullptr) return 0;
  return callback(word.c_str()) != 0 ? 1 : 0;
}
