/*
 * Shows the font mapping dialog. Each font of the active document is a row, and so is each custom
 * mapping whose font the document lacks; the second column holds the proposed or custom installed
 * font. Each row's item data holds its font flags, with kFontCustom marking a custom mapping.
 * Changing the scheme or the TrueType option recomputes only the rows that are not custom. Edit
 * and Reset All flip the bit, and OK writes the scheme, the option and the custom rows back into
 * the settings.
 */
#include "ui/FontMapDlg.h"

#include "filters/FontList.h"
#include "filters/FontNames.h"
#include "platform/hostapi/AcroView.h"
#include "platform/hostapi/HostFrame.h"
#include "platform/win/ResourceModule.h"
#include "platform/win/WindowSystem.h"
#include "reader/SystemFontMap.h"
#include "ui/DocumentFonts.h"
#include "ui/EditFontMapDlg.h"

namespace {

constexpr unsigned kScheme = 2000, kTrueTypeOnly = 2001, kCustom = 2003, kResetAll = 2005,
                   kFontList = 2002;
constexpr unsigned kPdfFontsHeading = 32888, kRtfFontsHeading = 32889;
constexpr unsigned kRowImages = 153;
constexpr int kComputedImage = 0, kCustomImage = 1;
constexpr int kImageSize = 16;
constexpr std::uint32_t kMaskColor = 0xC0C0C0;

std::string LoadText(unsigned id) {
  const std::string* text = FindStringResource(DialogResources(), id);
  return text != nullptr ? ResourceTextInAnsi(*text) : std::string();
}

// The active document's fonts. A raise during the enumeration ends it here, in this frame, and the
// fonts found until then are listed.
FontListEntry* ActiveDocumentFonts() {
  FontListEntry* fonts = nullptr;
  BeginFontList();
  const auto failure = RunGuarded([&] {
    const AVDoc view = CallHost<acroview::ActiveView>();
    if (view != nullptr) fonts = EnumDocumentFonts(CallHost<acroview::ViewDocument>(view));
  });
  // With no active view, fonts stays nullptr and only the custom mappings are listed.
  return failure ? EndFontList() : fonts;
}

FontListEntry* FindByName(FontListEntry* first, std::string_view name) {
  for (; first != nullptr; first = first->link) {
    if (FieldText(first->name) == name) return first;
  }
  return nullptr;
}

void AppendCopy(FontListEntry*& first, const CustomFontMapping& mapping) {
  // Walks to the last link so the copy goes after every listed font and the order is kept.
  FontListEntry** tail = &first;
  while (*tail != nullptr) tail = &(*tail)->link;
  *tail = NewFontList({mapping});
}

}  // namespace

std::string ProposedFontMapping(std::string_view listedName, std::uint32_t flags, int fontMapType,
                                bool trueTypeOnly, const FontListEntry* installedFonts) {
  FontListEntry family{};
  // The copy stops one byte short of the field, and family starts zeroed, so the name stays
  // terminated.
  MakeFontFamilyName(listedName).copy(family.name, sizeof family.name - 1);
  family.flags = flags;
  // Type 0 looks the listed name up in the system font map and falls back to the family name. Type
  // 1 maps among the installed fonts with trueTypeOnly honoured. Type 2 ignores trueTypeOnly and
  // passes true as the last argument. Any other type gives the family name.
  switch (fontMapType) {
    case 0: {
      const std::string found = gSystemFontMap.Lookup(std::string(listedName));
      return found.empty() ? std::string(FieldText(family.name)) : found;
    }
    case 1: return MapFontName(family, installedFonts, trueTypeOnly, false);
    case 2: return MapFontName(family, installedFonts, false, true);
    default: return std::string(FieldText(family.name));
  }
}

CFontMapDlg::CFontMapDlg(const FontMapSettings& settings, const FontListEntry* installedFonts,
                         CWindow* parent)
    : CContextHelpDlg(kTemplateId, parent),
      settings_(settings),
      installedFonts_(installedFonts),
      fontMapType_(settings.fontMapType),
      trueTypeOnly_(settings.trueTypeOnly) {}

bool CFontMapDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  list_.Attach(Item(kFontList).Handle());
  Item(kTrueTypeOnly).Enable(fontMapType_ == 1);
  if (images_.Create(kRowImages, kImageSize, kMaskColor)) list_.SetSmallImages(images_);
  list_.InsertColumn(LoadText(kPdfFontsHeading), 0);
  list_.InsertColumn(LoadText(kRtfFontsHeading), 0);
  FillList();
  list_.FitColumnWidth(0);
  list_.FitColumnWidth(1);
  // Edit stays disabled until OnNotify sees a row become selected.
  Item(kCustom).Enable(false);
  return true;
}

void CFontMapDlg::DoDataExchange(CDataExchange& dx) {
  // The scheme combo's index is fontMapType_, so its items must stay in the order 0, 1, 2 that
  // ProposedFontMapping uses.
  ExchangeComboIndex(dx, kScheme, fontMapType_);
  ExchangeCheck(dx, kTrueTypeOnly, trueTypeOnly_);
}

void CFontMapDlg::FillList() {
  list_.DeleteAllItems();
  FontListEntry* fonts = ActiveDocumentFonts();
  // A custom mapping overrides the mapped name of a matching document font. Mappings for fonts the
  // document lacks are appended as rows of their own, so OK keeps them.
  for (const CustomFontMapping& mapping : settings_.customMap) {
    if (FontListEntry* listed = FindByName(fonts, mapping.name)) {
      mapping.mappedName.copy(listed->mappedName, sizeof listed->mappedName - 1);
    } else {
      AppendCopy(fonts, mapping);
    }
  }
  for (const FontListEntry* font = fonts; font != nullptr; font = font->link) InsertRow(*font);
  FreeFontList(fonts);
}

void CFontMapDlg::InsertRow(const FontListEntry& font) {
  const std::string_view name = FieldText(font.name), mapped = FieldText(font.mappedName);
  // Any non-empty mapped name makes the row custom, whether it came from the document or from the
  // settings.
  const bool custom = !mapped.empty();
  const std::uint32_t flags = custom ? font.flags | kFontCustom : font.flags;
  const int row =
      list_.InsertItem(list_.ItemCount(), name, custom ? kCustomImage : kComputedImage, flags);
  list_.SetItemText(
      row, 1,
      custom ? std::string(mapped)
             : ProposedFontMapping(name, flags, fontMapType_, trueTypeOnly_ != 0, installedFonts_));
}

void CFontMapDlg::UpdateMappings() {
  UpdateData(true);
  changed_ = true;
  for (int row = 0; row < list_.ItemCount(); ++row) {
    const auto flags = static_cast<std::uint32_t>(list_.ItemData(row));
    // Custom rows keep their text; only their icon is set.
    if ((flags & kFontCustom) != 0) {
      list_.SetItemImage(row, kCustomImage);
      continue;
    }
    list_.SetItemText(row, 1,
                      ProposedFontMapping(list_.ItemText(row, 0), flags, fontMapType_,
                                          trueTypeOnly_ != 0, installedFonts_));
    list_.SetItemImage(row, kComputedImage);
  }
}

void CFontMapDlg::EditMapping() {
  UpdateData(true);
  const int row = list_.SelectedItem();
  if (row < 0) return;
  const auto flags = static_cast<std::uint32_t>(list_.ItemData(row));
  // The edit dialog starts from the row's shown mapping, proposed or custom, and its base-fonts
  // filter starts on only for scheme 2.
  CEditFontMapDlg edit({list_.ItemText(row, 0), list_.ItemText(row, 1), flags}, installedFonts_,
                       trueTypeOnly_ != 0, fontMapType_ == 2);
  if (edit.DoModal() != kIdDialogOk) return;
  // "(None)" clears the custom bit, so UpdateMappings replaces the text with the proposed mapping;
  // any other choice sets the bit and the text.
  if (edit.Chosen().empty()) {
    list_.SetItemData(row, flags & ~kFontCustom);
  } else {
    list_.SetItemData(row, flags | kFontCustom);
    list_.SetItemText(row, 1, edit.Chosen());
  }
  UpdateMappings();
}

void CFontMapDlg::ResetAll() {
  // Clearing every custom bit lets UpdateMappings recompute all rows.
  for (int row = 0; row < list_.ItemCount(); ++row)
    list_.SetItemData(row, static_cast<std::uint32_t>(list_.ItemData(row)) & ~kFontCustom);
  UpdateMappings();
}

bool CFontMapDlg::OnCommand(unsigned id, unsigned notification) {
  if (id == kScheme && notification == kNotifySelectionChanged) {
    UpdateData(true);
    Item(kTrueTypeOnly).Enable(fontMapType_ == 1);
    UpdateMappings();
  } else if (id == kTrueTypeOnly && notification == kNotifyClicked) {
    UpdateMappings();
  } else if (id == kCustom && notification == kNotifyClicked) {
    EditMapping();
  } else if (id == kResetAll && notification == kNotifyClicked) {
    ResetAll();
  } else {
    return CContextHelpDlg::OnCommand(id, notification);
  }
  return true;
}

void CFontMapDlg::OnNotify(const ListViewNotice& notice) {
  if (notice.controlId != kFontList) return;
  // Only a change in selection state toggles the Edit button; other item changes are ignored.
  if (notice.code == kNoticeItemChanged && notice.wasSelected != notice.isSelected) {
    Item(kCustom).Enable(notice.isSelected);
  } else if (notice.code == kNoticeDoubleClick) {
    EditMapping();
  }
}

// The custom map becomes the custom rows, in row order, names kept whole.
void CFontMapDlg::OnOK() {
  // If validation fails, the dialog stays open and the settings are unchanged.
  if (!UpdateData(true)) return;
  settings_.fontMapType = fontMapType_;
  settings_.trueTypeOnly = trueTypeOnly_;
  settings_.customMap.clear();
  for (int row = 0; row < list_.ItemCount(); ++row) {
    const auto flags = static_cast<std::uint32_t>(list_.ItemData(row));
    // Each custom row becomes one map entry, and its flags keep kFontCustom.
    if ((flags & kFontCustom) != 0)
      settings_.customMap.push_back({list_.ItemText(row, 0), list_.ItemText(row, 1), flags});
  }
  EndDialog(kIdDialogOk);
}
