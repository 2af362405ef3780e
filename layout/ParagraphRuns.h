// Runs of a paragraph as the builders start them from phrases.
#pragma once

#include "layout/ContentParagraph.h"

// The run format of a phrase: size, colours, flags, scale and font style.
ContentRun RunFormatOf(const CPhrase& f);
bool IsSameRunFormat(const ContentRun& a, const ContentRun& b);

// Starts a run with f's format at the end of c's text, unless the current run already has exactly
// that format. Answers the run now current.
ContentRun* ContinueRun(CContentParagraph& c, ContentRun* run, const CPhrase& f);

// Before a TAB: a current run that is raised, lowered or a fraction is followed by a plain copy of
// it at the end of c's text, so that the TAB is never formatted so. Answers the run now current.
ContentRun* PlainRunForTab(CContentParagraph& c, ContentRun* run);
