// The Plain Text Export page of the preference sheet (dialog 284): wrapping and its width, the
// table delimiter and qualifier, how superscripts are marked, and what stands for images.
#pragma once

#include <string>

#include "platform/mfc/PropertyPage.h"
#include "ui/PreferenceValues.h"

class CASCIIExportPage : public CPropertyPage {
 public:
  static constexpr unsigned kTemplateId = 284;

  explicit CASCIIExportPage(const PreferenceValues& values);

  int wrap;
  int wrapWidth;
  int spaceBeforeSuper;
  int tableDelimiter;
  int tableQualifier;
  int superQualifier;
  std::string imageSubText;
  int images;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  bool OnCommand(unsigned id, unsigned notification) override;

 private:
  void OnWrapClicked();
  void OnImagesClicked(bool substitute);
  // Gives the edit the focus with its whole text selected.
  void FocusAndSelect(unsigned edit);
  void CorrectWrapWidth();
};
