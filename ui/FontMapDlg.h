// "Font Mapping" (dialog 149): the active document's fonts and every custom mapping, each with the
// Windows font the RTF writer would give it; the mapping scheme, TrueType only, custom mappings made
// through the edit dialog, Reset All. Works on the RTF Export page's copies of the settings.
#pragma once

#include "filters/FontListEntry.h"
#include "ui/ContextHelpDlg.h"
#include "ui/FontMapSettings.h"

class CFontMapDlg : public CContextHelpDlg {
 public:
  static constexpr unsigned kTemplateId = 149;

  // installedFonts: the preferences' installed-font list, which the proposals and the edit dialog use;
  // it must outlive the dialog.
  CFontMapDlg(const FontMapSettings& settings, const FontListEntry* installedFonts, CWindow* parent = nullptr);

  // Set by any change of scheme or mapping, also when the run then ends with Escape.
  bool Changed() const { return changed_; }
  // What "&Close" stored; after Escape the settings given at construction.
  const FontMapSettings& Settings() const { return settings_; }

 private:
  FontMapSettings settings_;
  const FontListEntry* installedFonts_;
  bool changed_ = false;
};
