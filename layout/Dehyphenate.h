// Whether a word broken by a hyphen at a line end is one word whose hyphen must go.
#pragma once

#include "model/WideString.h"

// Asked with a lower-cased candidate word in code page 1252; answers nonzero for a known word.
using DictionaryCallback = int (*)(const char* word);

// Head is the last word before the line break (ending in a dash), tail the first word after it.
// Answers 1 when the callback knows the word the two make without the hyphen, else 0; a null
// callback answers 0.
int DehyphenateWord(const CWideString& head, const CWideString& tail, DictionaryCallback callback);
