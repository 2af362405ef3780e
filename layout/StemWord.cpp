/*
 * Stems a word in place by ordered suffix rules: each step is a table ended by Id 0,
 * ApplyStemRules applies at most one rule of a table, and StemWord runs the tables in a fixed
 * order over the lower-cased word. A rule fires when the word ends with its old ending and the
 * stem left without that ending has a measure above the rule's minimum and passes its condition,
 * if it has one.
 */
#include "layout/StemWord.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/win/RuntimeLocale.h"

namespace {

// A 0 byte is excluded because strchr would otherwise find the set's own terminator.
bool IsIn(char c, const char* set) { return c != 0 && std::strchr(set, c) != nullptr; }

// An empty ending gives -1, so OldOffset + 1 is 0 and rule 122 matches every word.
constexpr int Offset(const char* text) {
  return static_cast<int>(std::char_traits<char>::length(text)) - 1;
}

#define RULE(id, from, to, measure, condition) \
  { id, from, to, Offset(from), Offset(to), measure, condition }

// The first fitting rule wins, so "ss" -> "ss" placed ahead of "s" keeps a final ss intact.
const StemRule kStep1a[] = {
    RULE(101, "sses", "ss", -1, nullptr), RULE(102, "ies", "i", -1, nullptr),
    RULE(103, "ss", "ss", -1, nullptr),   RULE(104, "s", "", -1, nullptr),
    RULE(0, "", "", 0, nullptr),
};

const StemRule kStep1b[] = {
    RULE(105, "eed", "ee", 0, nullptr),
    RULE(106, "ed", "", -1, HasVowel),
    RULE(107, "ing", "", -1, HasVowel),
    RULE(0, "", "", 0, nullptr),
};

// Runs only after rule 106 or 107 removed two or three letters, so the one letter that an ending
// here may add still fits the word's buffer.
const StemRule kStep1b1[] = {
    RULE(108, "at", "ate", -1, nullptr), RULE(109, "bl", "ble", -1, nullptr),
    RULE(110, "iz", "ize", -1, nullptr), RULE(111, "bb", "b", -1, nullptr),
    RULE(112, "dd", "d", -1, nullptr),   RULE(113, "ff", "f", -1, nullptr),
    RULE(114, "gg", "g", -1, nullptr),   RULE(115, "mm", "m", -1, nullptr),
    RULE(116, "nn", "n", -1, nullptr),   RULE(117, "pp", "p", -1, nullptr),
    RULE(118, "rr", "r", -1, nullptr),   RULE(119, "tt", "t", -1, nullptr),
    RULE(120, "ww", "w", -1, nullptr),   RULE(121, "xx", "x", -1, nullptr),
    RULE(122, "", "e", -1, NeedsFinalE), RULE(0, "", "", 0, nullptr),
};

const StemRule kStep1c[] = {
    RULE(123, "y", "i", -1, HasVowel),
    RULE(0, "", "", 0, nullptr),
};

const StemRule kStep2[] = {
    RULE(203, "ational", "ate", 0, nullptr),
    RULE(204, "tional", "tion", 0, nullptr),
    RULE(205, "enci", "ence", 0, nullptr),
    RULE(206, "anci", "ance", 0, nullptr),
    RULE(207, "izer", "ize", 0, nullptr),
    RULE(208, "abli", "able", 0, nullptr),
    RULE(209, "alli", "al", 0, nullptr),
    RULE(210, "entli", "ent", 0, nullptr),
    RULE(211, "eli", "e", 0, nullptr),
    RULE(213, "ousli", "ous", 0, nullptr),
    RULE(214, "ization", "ize", 0, nullptr),
    RULE(215, "ation", "ate", 0, nullptr),
    RULE(216, "ator", "ate", 0, nullptr),
    RULE(217, "alism", "al", 0, nullptr),
    RULE(218, "iveness", "ive", 0, nullptr),
    RULE(219, "fulnes", "ful", 0, nullptr),
    RULE(220, "ousness", "ous", 0, nullptr),
    RULE(221, "aliti", "al", 0, nullptr),
    RULE(222, "iviti", "ive", 0, nullptr),
    RULE(223, "biliti", "ble", 0, nullptr),
    RULE(0, "", "", 0, nullptr),
};

const StemRule kStep3[] = {
    RULE(301, "icate", "ic", 0, nullptr), RULE(302, "ative", "", 0, nullptr),
    RULE(303, "alize", "al", 0, nullptr), RULE(304, "iciti", "ic", 0, nullptr),
    RULE(305, "ical", "ic", 0, nullptr),  RULE(308, "ful", "", 0, nullptr),
    RULE(309, "ness", "", 0, nullptr),    RULE(0, "", "", 0, nullptr),
};

const StemRule kStep4[] = {
    RULE(401, "al", "", 1, nullptr),    RULE(402, "ance", "", 1, nullptr),
    RULE(403, "ence", "", 1, nullptr),  RULE(405, "er", "", 1, nullptr),
    RULE(406, "ic", "", 1, nullptr),    RULE(407, "able", "", 1, nullptr),
    RULE(408, "ible", "", 1, nullptr),  RULE(409, "ant", "", 1, nullptr),
    RULE(410, "ement", "", 1, nullptr), RULE(411, "ment", "", 1, nullptr),
    RULE(412, "ent", "", 1, nullptr),   RULE(423, "sion", "s", 1, nullptr),
    RULE(424, "tion", "t", 1, nullptr), RULE(415, "ou", "", 1, nullptr),
    RULE(416, "ism", "", 1, nullptr),   RULE(417, "ate", "", 1, nullptr),
    RULE(418, "iti", "", 1, nullptr),   RULE(419, "ous", "", 1, nullptr),
    RULE(420, "ive", "", 1, nullptr),   RULE(421, "ize", "", 1, nullptr),
    RULE(0, "", "", 0, nullptr),
};

// Rule 501 drops e when the stem's measure exceeds 1; rule 502 drops it at measure 1 unless the
// stem ends consonant-vowel-consonant, so "rate" keeps its e.
const StemRule kStep5a[] = {
    RULE(501, "e", "", 1, nullptr),
    RULE(502, "e", "", -1, MayDropFinalE),
    RULE(0, "", "", 0, nullptr),
};

const StemRule kStep5b[] = {
    RULE(503, "ll", "l", 1, nullptr),
    RULE(0, "", "", 0, nullptr),
};

#undef RULE

}  // namespace

// The first letter counts only as a, e, i, o or u; a later y counts too, so "sky" has a vowel and
// "y" alone does not.
bool HasVowel(const char* word) {
  if (*word == 0) return false;
  if (IsIn(word[0], "aeiou")) return true;
  for (const char* p = word + 1; *p != 0; ++p) {
    if (IsIn(*p, "aeiouy")) return true;
  }
  return false;
}

// Counts changes from vowel to consonant, with y a vowel only after a consonant: "trouble" gives 1
// and "troubles" gives 2.
int MeasureWord(const char* word) {
  enum { kUndecided, kVowel, kConsonant } state = kUndecided;
  int measure = 0;
  for (const char* p = word; *p != 0; ++p) {
    const bool vowel = IsIn(*p, "aeiou") || (*p == 'y' && state == kConsonant);
    if (!vowel && state == kVowel) ++measure;
    state = vowel ? kVowel : kConsonant;
  }
  return measure;
}

// A y may be the middle letter, but neither y, w nor x may be the last: "hop" qualifies and "how"
// does not.
bool EndsConsonantVowelConsonant(const char* word) {
  const size_t n = std::strlen(word);
  if (n < 3) return false;
  return !IsIn(word[n - 1], "aeiouwxy") && IsIn(word[n - 2], "aeiouy") &&
         !IsIn(word[n - 3], "aeiou");
}

bool NeedsFinalE(const char* word) {
  return MeasureWord(word) == 1 && EndsConsonantVowelConsonant(word);
}

bool MayDropFinalE(const char* word) {
  return MeasureWord(word) == 1 && !EndsConsonantVowelConsonant(word);
}

// Writing a 0 at the ending lets the measure and condition see only the stem. A fitting rule
// copies its new ending with its terminator (NewOffset + 2 bytes); otherwise the old ending is
// written back and the next rule is tried.
int ApplyStemRules(char* word, const StemRule* table) {
  const size_t length = std::strlen(word);
  for (const StemRule* rule = table; rule->Id != 0; ++rule) {
    const size_t oldLength = static_cast<size_t>(rule->OldOffset + 1);
    if (length < oldLength) continue;
    char* cut = word + length - oldLength;
    if (std::memcmp(cut, rule->OldEnding, oldLength) != 0) continue;
    *cut = 0;
    if (MeasureWord(word) > rule->MinMeasure &&
        (rule->Condition == nullptr || rule->Condition(word))) {
      std::memcpy(cut, rule->NewEnding, static_cast<size_t>(rule->NewOffset + 2));
      return rule->Id;
    }
    std::memcpy(cut, rule->OldEnding, oldLength + 1);
  }
  return 0;
}

// Bytes before a non-letter are already lower-cased when 0 is answered. "hoping" loses ing by rule
// 107, giving "hop"; with no double letter to fit, rule 122 adds e because "hop" has measure 1 and
// ends consonant-vowel-consonant, and step 5a keeps that e.
int StemWord(char* word) {
  for (char* p = word; *p != 0; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (!LocaleIsAlpha(byte)) return 0;
    *p = static_cast<char>(LocaleToLower(byte));
  }
  ApplyStemRules(word, kStep1a);
  const int step1b = ApplyStemRules(word, kStep1b);
  if (step1b == 106 || step1b == 107) ApplyStemRules(word, kStep1b1);
  for (const StemRule* table : {kStep1c, kStep2, kStep3, kStep4, kStep5a, kStep5b}) {
    ApplyStemRules(word, table);
  }
  return 1;
}
