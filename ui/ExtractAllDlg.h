// "Extract All Zones" (dialog 141): the page range and the destination of extracting all zones,
// with context help.
// Pages are 0-based in the fields and 1-based on screen; a range typed out of bounds is corrected
// silently whenever the controls are read.
#pragma once

#include "ui/ContextHelpDlg.h"

// Range modes and destinations.
constexpr int kRangeAllPages = 0;
constexpr int kRangeCurrentPage = 1;
constexpr int kRangeFromTo = 2;
constexpr int kExtractToClipboard = 0;
constexpr int kExtractToFile = 1;

// Corrects a range as shown (1-based) into the document's pages and answers it 0-based: each end
// is raised to 1 and lowered to the page count, and the ends are swapped when the last comes first.
void CorrectPageRange(int pageCount, int& firstPage, int& lastPage);

class CExtractAllDlg : public CContextHelpDlg {
 public:
  static constexpr unsigned kTemplateId = 141;

  // The range starts as the current page in mode 1 and as the whole document otherwise.
  CExtractAllDlg(int pageCount, int currentPage, int rangeMode, int destination,
                 CWindow* parent = nullptr);

  int RangeMode() const { return rangeMode_; }
  int FirstPage() const { return firstPage_; }
  int LastPage() const { return lastPage_; }
  int Destination() const { return destination_; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  bool OnCommand(unsigned id, unsigned notification) override;

 private:
  void OnRangeClicked();
  void EnableRangeFields();

  int pageCount_;
  int currentPage_;
  int rangeMode_;
  int firstPage_;
  int lastPage_;
  int destination_;
};
