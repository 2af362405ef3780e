// "Font Mapping" (dialog 149): the active document's fonts and every custom mapping, each with the
// Windows font the RTF writer would give it; the mapping scheme, TrueType only, custom mappings
// made through the edit dialog, Reset All. Works on the RTF Export page's copies of the settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "filters/FontListEntry.h"
#include "platform/mfc/ImageList.h"
#include "platform/mfc/ListViewControl.h"
#include "ui/ContextHelpDlg.h"
#include "ui/FontMapSettings.h"

// The Windows font proposed for a font listed under that name with those flags: scheme 1 maps the
// family name among the installed fonts (TrueType only as asked), scheme 2 among the standard ones
// (TrueType only not applied), scheme 0 asks the installed-font map for the listed name and falls
// back on the family name, as does any other scheme.
std::string ProposedFontMapping(std::string_view listedName, std::uint32_t flags, int fontMapType,
                                bool trueTypeOnly, const FontListEntry* installedFonts);

class CFontMapDlg : public CContextHelpDlg {
 public:
  static constexpr unsigned kTemplateId = 149;

  // installedFonts: the preferences' installed-font list, which the proposals and the edit dialog
  // use; it must outlive the dialog.
  CFontMapDlg(const FontMapSettings& settings, const FontListEntry* installedFonts,
              CWindow* parent = nullptr);

  // Set by any change of scheme or mapping, also when the run then ends with Escape.
  bool Changed() const { return changed_; }
  // What "&Close" stored; after Escape the settings given at construction.
  const FontMapSettings& Settings() const { return settings_; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  bool OnCommand(unsigned id, unsigned notification) override;
  void OnNotify(const ListViewNotice& notice) override;
  void OnOK() override;

 private:
  void FillList();
  void InsertRow(const FontListEntry& font);
  void UpdateMappings();
  void EditMapping();
  void ResetAll();

  FontMapSettings settings_;
  const FontListEntry* installedFonts_;
  int fontMapType_;
  int trueTypeOnly_;
  bool changed_ = false;
  CListViewControl list_;
  CImageList images_;
};
