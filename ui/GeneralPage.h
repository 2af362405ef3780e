// The General page of the preference sheet (dialog 152): the output folder, the documents' language
// and the highlight of selected text. The splash box stays disabled and the continuous-zones box
// hidden, so both values stay as given.
#pragma once

#include <string>
#include <string_view>

#include "platform/mfc/PropertyPage.h"
#include "ui/PreferenceValues.h"

// The folder chooser started in folder: a text naming nothing that exists starts at "\", a file in
// its folder. The chosen folder goes to chosen; false when the user cancelled.
bool ChooseDirectory(std::string_view title, std::string_view folder, CWindow* parent,
                     std::string& chosen);

class CGeneralPage : public CPropertyPage {
 public:
  static constexpr unsigned kTemplateId = 152;

  explicit CGeneralPage(const PreferenceValues& values);

  // A language outside the list shows, and stores, English.
  std::string outputDir;
  int language;
  int showSplash;
  int highlightText;
  int confirmContinuousZones;

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  bool OnCommand(unsigned id, unsigned notification) override;

 private:
  void OnBrowse();
};
