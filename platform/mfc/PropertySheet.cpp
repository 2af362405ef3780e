/*
 * Builds a modal dialog around the added pages. Template sizes the sheet to the largest page and
 * lays out a tab control and buttons, and OnInitDialog fills the tabs and shows the first page.
 * SetActivePage creates each page's window lazily on its first showing. Tab changes, Apply, OK and
 * Cancel all route through the active index and the pages made so far.
 */
#include "platform/mfc/PropertySheet.h"

#include <algorithm>

#include "platform/mfc/DialogDriver.h"
#include "platform/win/WindowSystem.h"

namespace {

// Dialog units: the tabs run around the pages, the buttons sit below them.
constexpr int kMargin = 4, kPageLeft = 8, kPageTop = 20, kButtonWidth = 50, kButtonHeight = 14;

}  // namespace

CPropertySheet::CPropertySheet(std::string_view title, CWindow* parent, unsigned firstPage)
    : CDialog(kAnyDialog, parent), title_(title), firstPage_(static_cast<int>(firstPage)) {}

void CPropertySheet::AddPage(CPropertyPage* page) {
  // The back-pointer lets the page's SetModified reach UpdateApply.
  page->sheet_ = this;
  pages_.push_back(page);
}

const DialogTemplate* CPropertySheet::Template() const {
  int width = 0, height = 0;
  for (const CPropertyPage* page : pages_) {
    // Pages without a dialog resource add nothing to the size.
    if (const DialogTemplate* layout = FindDialogResource(DialogResources(), page->TemplateId())) {
      width = std::max(width, layout->width);
      height = std::max(height, layout->height);
    }
  }
  // For a largest page of 200 by 100: buttonsTop is 20+100+8=128 and right is 8+200+4=212. The
  // sheet is then 216 wide and 146 high, and OK, Cancel and Apply sit at x 54, 108 and 162.
  const int buttonsTop = kPageTop + height + 2 * kMargin;
  const int right = kPageLeft + width + kMargin;
  // layout_ is rebuilt on every call, hence mutable. Apply starts disabled until a page is
  // modified.
  layout_ = {"", 0, 0, right + kMargin, buttonsTop + kButtonHeight + kMargin, 0, "MS Sans Serif",
             8,  {}};
  // clang-format off
  layout_.items = {
      {kClassTab, kIdSheetTabs, "", kMargin, kMargin, right - kMargin, buttonsTop - 2 * kMargin, kStyleGroup, {}},
      {kClassButton, kIdDialogOk, "OK", right - 3 * kButtonWidth - 8, buttonsTop, kButtonWidth, kButtonHeight,
       kButtonDefault | kStyleGroup, {}},
      {kClassButton, kIdDialogCancel, "Cancel", right - 2 * kButtonWidth - 4, buttonsTop, kButtonWidth,
       kButtonHeight, kButtonPush, {}},
      {kClassButton, kIdApplyNow, "&Apply", right - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight,
       kButtonPush | kStyleDisabled, {}},
  };
  // clang-format on
  return &layout_;
}

bool CPropertySheet::OnInitDialog() {
  SetText(title_);
  const WindowHandle tabs = Item(kIdSheetTabs).Handle();
  for (const CPropertyPage* page : pages_) AddWindowItem(tabs, page->Caption());
  CenterWindow();
  // An out-of-range first page falls back to page 0.
  SetActivePage(firstPage_ >= 0 && firstPage_ < PageCount() ? firstPage_ : 0);
  return true;
}

bool CPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= PageCount()) return false;
  // The shown page must agree to be left before anything changes; a refusal keeps it shown and the
  // index unchanged.
  if (active_ >= 0 && active_ != index) {
    if (!pages_[active_]->OnKillActive()) return false;
    pages_[active_]->Show(false);
  }
  CPropertyPage& page = *pages_[index];
  // A page's first showing creates its window and places it, without a call to OnSetActive.
  if (page.Handle() == 0) {
    if (!page.Create(this)) return false;
    PlacePage(page);
  } else if (active_ != index) {
    // A later showing refreshes the controls; the result of OnSetActive is ignored.
    page.OnSetActive();
  }
  page.Show(true);
  active_ = index;
  // Keeps the tab control's highlighted tab on the shown page.
  ChangeWindowSelection(Item(kIdSheetTabs).Handle(), index);
  return true;
}

void CPropertySheet::PlacePage(CPropertyPage& page) {
  const WindowRecord* record = FindWindowRecord(page.Handle());
  // Integer math: left is 12 and top is 32, since 20*13/8 rounds down from 32.5.
  const int left = kPageLeft * 3 / 2, top = kPageTop * 13 / 8;
  ChangeWindowRect(page.Handle(),
                   {left, top, left + record->rect.Width(), top + record->rect.Height()});
}

bool CPropertySheet::OnCommand(unsigned id, unsigned notification) {
  if (id == kIdSheetTabs && notification == kNotifySelectionChanged) {
    const WindowRecord* tabs = FindWindowRecord(Item(kIdSheetTabs).Handle());
    // When the shown page refuses to be left, the tab selection is put back on the active page.
    if (tabs != nullptr && !SetActivePage(tabs->selection))
      ChangeWindowSelection(tabs->handle, active_);
    return true;
  }
  if (id == kIdApplyNow && notification == kNotifyClicked) {
    ApplyPages();
    return true;
  }
  return CDialog::OnCommand(id, notification);
}

bool CPropertySheet::ApplyPages() {
  // Only the shown page takes its values here; pages left earlier took theirs when they were left.
  if (active_ >= 0 && !pages_[active_]->OnKillActive()) return false;
  for (CPropertyPage* page : pages_) {
    // Pages never shown have no window and are skipped; OnApply's result is ignored.
    if (page->Handle() != 0) page->OnApply();
  }
  Item(kIdApplyNow).Enable(false);
  return true;
}

void CPropertySheet::OnOK() {
  // A page refusing to be left keeps the sheet open.
  if (ApplyPages()) EndDialog(kIdDialogOk);
}

void CPropertySheet::OnCancel() {
  for (CPropertyPage* page : pages_) {
    // Only pages that were made are reset before the sheet ends.
    if (page->Handle() != 0) page->OnReset();
  }
  EndDialog(kIdDialogCancel);
}

void CPropertySheet::UpdateApply() {
  // Apply stays enabled while any made page is still modified.
  const bool modified = std::any_of(pages_.begin(), pages_.end(), [](const CPropertyPage* page) {
    return page->Handle() != 0 && page->IsModified();
  });
  Item(kIdApplyNow).Enable(modified);
}
