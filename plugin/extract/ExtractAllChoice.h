// What the "Extract All Zones" dialog chose, kept between runs: the 0-based page range, how it was
// given and where the output goes. The automation overwrites the range for its own runs.
#pragma once

extern int gExtractFromPage;
extern int gExtractToPage;
extern int gExtractRangeMode;  // 0 all pages, 1 the current page, 2 from/to
extern int gExtractToFile;     // 1 a file, 0 the clipboard

// Runs the dialog with the remembered range mode and destination. On OK stores its choices, the
// range being the whole document in mode 0 and the current page in mode 1, and answers true;
// Cancel changes nothing.
bool RunExtractAllDialog(int pageCount, int currentPage);
