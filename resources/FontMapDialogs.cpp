// "Font Mapping" (dialog 149) with its row images (bitmap 153: computed, custom) and column
// headings (strings 32888, 32889), and "Edit Font Mapping" (dialog 151).
#include <vector>

#include "platform/win/WindowMessages.h"
#include "resources/PackedPicture.h"

namespace {

// schemes is a vector of strings, so these records are const rather than constexpr.
struct FontMapTexts {
  const char* caption;
  const char* scheme;
  // The entries of combo box 2000, in this order; unlike combo 2103, it carries no kComboSorted
  // flag.
  std::vector<std::string> schemes;
  const char* trueTypeOnly;
  const char* custom;
  const char* resetAll;
  const char* close;
  const char* editCaption;
  const char* pdfFont;
  const char* availableFonts;
  const char* filter;
  const char* matchMetrics;
  const char* trueTypeFontsOnly;
  const char* baseFontsOnly;
  const char* ok;
  const char* cancel;
  const char* fontName;
  int fontSize;
};

// The English texts; every label's mnemonic is written with an ampersand.
const FontMapTexts kEnglish = {"Font Mapping",
                               "Mapping &Scheme:",
                               {"No Mapping", "Best Approximation", "Windows Base Fonts"},
                               "&Use True Type Only",
                               "&Custom...",
                               "&Reset All",
                               "&Close",
                               "Edit Font Mapping",
                               "PDF Font",
                               "&Available Fonts",
                               "Filter",
                               "&Match Metrics",
                               "&True Type Fonts Only",
                               "&Base Fonts Only",
                               "OK",
                               "Cancel",
                               "MS Sans Serif",
                               8};
// The Japanese texts, with each mnemonic letter in parentheses after the label.
const FontMapTexts kJapanese = {"フォントの対応付け",
                                "対応付けの方法(&S):",
                                {"対応付けなし", "最も近いフォント", "Windows 基本フォント"},
                                "TrueType フォントのみ使用(&U)",
                                "カスタム(&C)...",
                                "すべてリセット(&R)",
                                "閉じる(&C)",
                                "フォントの対応付けの編集",
                                "PDF フォント",
                                "使用できるフォント(&A)",
                                "フィルタ",
                                "メトリックの一致(&M)",
                                "TrueType フォントのみ(&T)",
                                "基本フォントのみ(&B)",
                                "OK",
                                "キャンセル",
                                "MS UI Gothic",
                                9};

// Short name for the check-box style used by both dialogs.
constexpr std::uint32_t kCheck = kButtonCheckBox;

DialogTemplate FontMapDialog(const FontMapTexts& t) {
  // Sizes are in dialog units: 260 wide and 200 high.
  DialogTemplate d{t.caption, 0, 0, 260, 200, 0, t.fontName, t.fontSize, {}};
  // The list view spans the width inside a 7-unit margin on each side (7 + 246 = 253 = 260 - 7).
  // The scheme label and combo share row 135, and the check box sits under the combo at 153.
  // Custom and Reset All are stacked at x 203, ending at 253, the same right edge. Close uses the
  // OK id and is centred: 105 + 25 = 130.
  d.items = {
      {kClassListView, 2002, "", 7, 7, 246, 120, kStyleGroup, {}},
      {kClassStatic, 2004, t.scheme, 7, 137, 70, 8, 0, {}},
      {kClassComboBox, 2000, "", 80, 135, 110, 60, kStyleGroup, t.schemes},
      {kClassButton, 2001, t.trueTypeOnly, 80, 153, 120, 10, kCheck | kStyleGroup, {}},
      {kClassButton, 2003, t.custom, 203, 135, 50, 14, kButtonPush | kStyleGroup, {}},
      {kClassButton, 2005, t.resetAll, 203, 153, 50, 14, kButtonPush, {}},
      {kClassButton, kIdDialogOk, t.close, 105, 178, 50, 14, kButtonDefault | kStyleGroup, {}},
  };
  return d;
}

DialogTemplate EditFontMapDialog(const FontMapTexts& t) {
  // A 200 by 130 dialog with its own caption, taken from editCaption.
  DialogTemplate d{t.editCaption, 0, 0, 200, 130, 0, t.fontName, t.fontSize, {}};
  // Each filter check box sets kStyleGroup, so each one starts its own group. The filter box (y 45
  // to 101) encloses rows 57 to 85. OK and Cancel leave equal margins of 41 units (41 and 200 -
  // 159), so the pair is centred.
  d.items = {
      {kClassStatic, kIdNone, t.pdfFont, 7, 9, 60, 8, 0, {}},
      {kClassEdit, 2102, "", 70, 7, 123, 12, kStyleGroup, {}},
      {kClassStatic, 2104, t.availableFonts, 7, 27, 60, 8, 0, {}},
      {kClassComboBox, 2103, "", 70, 25, 123, 80, kComboSorted | kStyleGroup, {}},
      {kClassButton, 2108, t.filter, 7, 45, 186, 56, kButtonGroupBox, {}},
      {kClassButton, 2105, t.matchMetrics, 14, 57, 170, 10, kCheck | kStyleGroup, {}},
      {kClassButton, 2106, t.trueTypeFontsOnly, 14, 71, 170, 10, kCheck | kStyleGroup, {}},
      {kClassButton, 2107, t.baseFontsOnly, 14, 85, 170, 10, kCheck | kStyleGroup, {}},
      {kClassButton, kIdDialogOk, t.ok, 41, 109, 50, 14, kButtonDefault | kStyleGroup, {}},
      {kClassButton, kIdDialogCancel, t.cancel, 109, 109, 50, 14, kButtonPush, {}},
  };
  return d;
}

// Two 16 x 16 images side by side: a computed mapping (a page with an arrow) and a custom one (the
// same page with a pen).
ResourceBytes RowImages() {
  // 32 characters wide and 16 rows high, which gives the two 16 x 16 images, computed first and
  // custom second.
  return PackedPicture({
      "................................",
      "..########........########......",
      "..#wwwwww#........#wwwwww#......",
      "..#w####w#........#w####w#......",
      "..#wwwwww#........#wwwwww#..rr..",
      "..#w####w#........#w####w#.rrr..",
      "..#wwwwww#........#wwwwww#rrr...",
      "..#w####w#........#w####wrrr....",
      "..#wwwwww#..#.....#wwwwwrrr.....",
      "..#w####w#..##....#w###rrr#.....",
      "..#wwwwww######...#wwyrrww#.....",
      "..########..##....####yy####....",
      "............#.............##....",
      "............................##..",
      "................................",
      "................................",
  });
}

}  // namespace

void AddFontMapDialogs(CResourceModule& module) {
  // Both dialogs and the row images are added for each language under the same ids.
  for (const auto& [language, texts] :
       {std::pair{kLangEnglish, &kEnglish}, std::pair{kLangJapanese, &kJapanese}}) {
    module.Add(kResDialog, ResourceId(149), language, FontMapDialog(*texts));
    module.Add(kResDialog, ResourceId(151), language, EditFontMapDialog(*texts));
    // The same images are added under each language.
    module.Add(kResBitmap, ResourceId(153), language, RowImages());
  }
  // The column headings are added once, outside the loop, because each entry holds both languages.
  static constexpr BilingualText kHeadings[] = {
      {32888, "PDF Fonts", "PDF フォント"},
      {32889, "RTF Fonts", "RTF フォント"},
  };
  AddStrings(module, kHeadings);
}
