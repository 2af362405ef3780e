// Joining a paragraph that the page layout split across two zones.
#pragma once

#include "layout/ContentParagraph.h"
#include "layout/Dehyphenate.h"

// Appends b to a when a runs on and b continues it: after one blank, or, when a ends in a dash,
// without one (the dash goes when the callback knows the word the two parts make). Answers true
// when b was appended; the caller then deletes b. Missing paragraphs answer false.
bool JoinContinuedParagraphs(CContentParagraph* a, const CContentParagraph* b,
                             DictionaryCallback callback);
