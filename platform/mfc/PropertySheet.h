// A property sheet: a modal dialog of tabbed pages with OK, Cancel and Apply. A page's window is
// made when the page is first shown, so a page never shown keeps the values it was built with.
// Leaving a page takes its controls' values (a failed check keeps it shown); OK and Apply apply
// every page made so far, Cancel resets them. Apply is enabled while a page is modified. The sheet
// has no template of its own: it is laid out around its pages and answers to the dialog driver as
// any dialog.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mfc/Dialog.h"
#include "platform/mfc/PropertyPage.h"

constexpr unsigned kIdSheetTabs = 12320;
constexpr unsigned kIdApplyNow = 12321;
constexpr std::uint32_t kExStyleContextHelp = 0x400;  // the caption's help button

class CPropertySheet : public CDialog {
 public:
  // firstPage: the index of the page shown first.
  explicit CPropertySheet(std::string_view title, CWindow* parent = nullptr,
                          unsigned firstPage = 0);

  // The page must outlive the sheet's window.
  void AddPage(CPropertyPage* page);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  CPropertyPage* Page(int index) const { return pages_.at(index); }
  int ActiveIndex() const { return active_; }
  // Leaves the shown page and shows another; false when the shown page keeps the focus.
  bool SetActivePage(int index);
  void ModifyStyleEx(std::uint32_t remove, std::uint32_t add) {
    exStyle_ = (exStyle_ & ~remove) | add;
  }
  std::uint32_t ExStyle() const { return exStyle_; }

 protected:
  const DialogTemplate* Template() const override;
  bool OnInitDialog() override;
  bool OnCommand(unsigned id, unsigned notification) override;
  void OnOK() override;
  void OnCancel() override;
  // Apply: the shown page's values are taken, then every page made so far applies and Apply is
  // disabled; false when the shown page refused to be left.
  virtual bool ApplyPages();

 private:
  friend class CPropertyPage;
  void UpdateApply();
  void PlacePage(CPropertyPage& page);

  std::string title_;
  int firstPage_;
  int active_ = -1;
  std::uint32_t exStyle_ = 0;
  std::vector<CPropertyPage*> pages_;
  mutable DialogTemplate layout_;
};
