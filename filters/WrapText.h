// Re-wrapping of plain text at a line width in characters.
#pragma once

#include "filters/MarkedText.h"

// Appends the source to the target in lines of at most width characters, breaking after the last
// blank that fits or else inside the word. A CR LF pair is a hard line end: it is never split or
// counted, and the next line starts at column 0. A line of exactly width characters before a CR LF
// gets a line end of its own, so an empty line follows it. The last line gets no added line end.
void WrapTextToWidth(const CMarkedText& source, CMarkedText& target, int width);
