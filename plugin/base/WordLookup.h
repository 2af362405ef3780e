// The dictionary procedure handed to the paragraph builders.
#pragma once

// Answers 1 when the word list holds the word's stem, else 0; 0 when no word list is loaded. Only
// the first 255 bytes of the word are looked at.
int LookupWordCallback(const char* word);
