#include "ui/FontMapDlg.h"

CFontMapDlg::CFontMapDlg(const FontMapSettings& settings, const FontListEntry* installedFonts, CWindow* parent)
    : CContextHelpDlg(kTemplateId, parent), settings_(settings), installedFonts_(installedFonts) {}
