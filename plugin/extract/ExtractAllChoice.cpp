/*
 * Shows the extract-all dialog seeded with the remembered mode and destination. On OK it stores
 * the choices, replacing the dialog's page fields for the all-pages and current-page modes.
 */
#include "plugin/extract/ExtractAllChoice.h"

#include "ui/ExtractAllDlg.h"

int gExtractFromPage = 0;
int gExtractToPage = 0;
int gExtractRangeMode = kRangeAllPages;
int gExtractToFile = kExtractToFile;

bool RunExtractAllDialog(int pageCount, int currentPage) {
  CExtractAllDlg dialog(pageCount, currentPage, gExtractRangeMode, gExtractToFile);
  if (dialog.DoModal() != kIdDialogOk) return false;
  gExtractFromPage = dialog.FirstPage();
  gExtractToPage = dialog.LastPage();
  gExtractRangeMode = dialog.RangeMode();
  gExtractToFile = dialog.Destination();
  // For example, a 10-page document in mode 0 gives pages 0 to 9, while mode 2 keeps the dialog's
  // pages.
  if (gExtractRangeMode == kRangeAllPages) {
    gExtractFromPage = 0;
    gExtractToPage = pageCount - 1;
  } else if (gExtractRangeMode == kRangeCurrentPage) {
    gExtractFromPage = currentPage;
    gExtractToPage = currentPage;
  }
  return true;
}
