// Suffix stripping of English words, in rule-table form, so that the word list can hold stems.
#pragma once

// One rule of a step's table; Id 0 ends a table.
struct StemRule {
  int Id;
  const char* OldEnding;
  const char* NewEnding;
  int OldOffset;   // length of OldEnding minus 1
  int NewOffset;   // length of NewEnding minus 1
  int MinMeasure;  // the stem's measure must be greater than this
  bool (*Condition)(const char* stem);
};

// Conditions on a stem (a 0-terminated lower-case word).
bool HasVowel(const char* word);
int MeasureWord(const char* word);
bool EndsConsonantVowelConsonant(const char* word);
bool NeedsFinalE(const char* word);
bool MayDropFinalE(const char* word);

// Applies the first rule of the table that fits the word, in place; answers its Id, or 0 when none
// did.
int ApplyStemRules(char* word, const StemRule* table);

// Lower-cases (in the runtime locale) and stems the word in place; answers 0, and stops, at the
// first byte that is not a letter. The stem is never longer than the word, so the word's own buffer
// always holds it.
int StemWord(char* word);
