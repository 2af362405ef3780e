/*
 * Runs the extract-all dialog. It writes the page count and current page into its radio labels and
 * enables From and To only in from-to mode. Every read turns the typed 1-based range into a
 * corrected 0-based one. The preferences button calls gShowPreferences when that hook is set.
 */
#include "ui/ExtractAllDlg.h"

#include <string>
#include <utility>

#include "ui/PreferencesCommand.h"

namespace {

constexpr unsigned kAllPages = 1801;
constexpr unsigned kCurrentPage = 1802;
constexpr unsigned kPages = 1803;
constexpr unsigned kFrom = 1805;
constexpr unsigned kTo = 1807;
constexpr unsigned kClipboard = 1809;
constexpr unsigned kFile = 1810;
constexpr unsigned kPreferences = 1811;

// The template's text with its "%d" filled in.
std::string WithNumber(std::string text, int number) {
  const auto at = text.find("%d");
  // Only the first "%d" is replaced; a label without one is left unchanged.
  if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
  return text;
}

int Bounded(int page, int pageCount) {
  if (page <= 0) page = 1;
  if (page > pageCount) page = pageCount;
  return page;
}

}  // namespace

void CorrectPageRange(int pageCount, int& firstPage, int& lastPage) {
  // With 10 pages, typing 12 to 0 gives last 1 and first 10, which are swapped to 1 to 10 and
  // returned as 0 to 9.
  lastPage = Bounded(lastPage, pageCount);
  firstPage = Bounded(firstPage, pageCount);
  if (lastPage < firstPage) std::swap(firstPage, lastPage);
  --firstPage;
  --lastPage;
}

CExtractAllDlg::CExtractAllDlg(int pageCount, int currentPage, int rangeMode, int destination,
                               CWindow* parent)
    : CContextHelpDlg(kTemplateId, parent),
      pageCount_(pageCount),
      currentPage_(currentPage),
      rangeMode_(rangeMode),
      firstPage_(rangeMode == kRangeCurrentPage ? currentPage : 0),
      lastPage_(rangeMode == kRangeCurrentPage ? currentPage : pageCount - 1),
      destination_(destination) {}

bool CExtractAllDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CControl all = Item(kAllPages);
  all.SetText(WithNumber(all.Text(), pageCount_));
  CControl current = Item(kCurrentPage);
  current.SetText(WithNumber(current.Text(), currentPage_ + 1));
  EnableRangeFields();
  Item(kClipboard).Enable(true);
  Item(kFile).Enable(true);
  return true;
}

void CExtractAllDlg::DoDataExchange(CDataExchange& dx) {
  // The fields show the stored range plus one. Everything goes through locals, so a load changes
  // no member, and only a save commits the values.
  int first = firstPage_ + 1;
  int last = lastPage_ + 1;
  int mode = rangeMode_;
  int destination = destination_;
  ExchangeInt(dx, kFrom, first);
  ExchangeInt(dx, kTo, last);
  // Each radio group is exchanged from its first button, so mode and destination are indexes
  // within their group, matching the constants 0, 1 and 2.
  ExchangeRadio(dx, kAllPages, mode);
  ExchangeRadio(dx, kClipboard, destination);
  if (!dx.SaveAndValidate()) return;
  CorrectPageRange(pageCount_, first, last);
  firstPage_ = first;
  lastPage_ = last;
  rangeMode_ = mode;
  destination_ = destination;
}

bool CExtractAllDlg::OnCommand(unsigned id, unsigned notification) {
  switch (id) {
    case kAllPages:
    case kCurrentPage:
    case kPages:
      if (notification == kNotifyClicked) OnRangeClicked();
      return true;
    case kPreferences:
      if (gShowPreferences != nullptr) gShowPreferences(nullptr);
      return true;
    default: return CContextHelpDlg::OnCommand(id, notification);
  }
}

// The shown range is corrected at once: read the fields, then show them again.
void CExtractAllDlg::OnRangeClicked() {
  UpdateData(true);
  EnableRangeFields();
  UpdateData(false);
}

void CExtractAllDlg::EnableRangeFields() {
  Item(kFrom).Enable(rangeMode_ == kRangeFromTo);
  Item(kTo).Enable(rangeMode_ == kRangeFromTo);
}
