// "About This Product" (dialog 157) with its picture (bitmap 149), and the splash window (dialog
// 134), a borderless popup without controls that the picture sizes.
#include "platform/win/WindowMessages.h"
#include "resources/PackedPicture.h"

namespace {

// The texts and dialog font for one language. The splash dialog takes only fontName and fontSize
// from it.
struct AboutTexts {
  const char* caption;
  const char* productName;
  const char* productVersion;
  const char* buildNumber;
  const char* notice;
  const char* ok;
  const char* fontName;
  int fontSize;
};

// Every language shares the notice and the OK text; the captions, labels and font differ.
constexpr AboutTexts kEnglish = {"About This Product",
                                 "Product Name:",
                                 "Product Version:",
                                 "Build Number:",
                                 "Copyright QRN Softworks. All rights reserved.",
                                 "OK",
                                 "MS Sans Serif",
                                 8};
// Japanese uses a different font and a size of 9 instead of 8.
constexpr AboutTexts kJapanese = {"製品情報",
                                  "製品名:",
                                  "製品バージョン:",
                                  "ビルド番号:",
                                  "Copyright QRN Softworks. All rights reserved.",
                                  "OK",
                                  "MS UI Gothic",
                                  9};

DialogTemplate AboutDialog(const AboutTexts& t) {
  // Sizes are in dialog units: 220 wide and 120 high, with no extra style.
  DialogTemplate d{t.caption, 0, 0, 220, 120, 0, t.fontName, t.fontSize, {}};
  // The "#149" static names bitmap 149 by number, which is why AddAboutDialogs registers that
  // bitmap under the same language. The statics with ids 1064 to 1066 start blank on the rows of
  // the three labels (16, 30, 44); the ids let them be reached. OK is centred, since 85 + 50 / 2 =
  // 110, half of 220.
  d.items = {
      {kClassStatic, kIdNone, "#149", 10, 10, 32, 32, 0, {}},
      {kClassButton, kIdNone, "", 50, 6, 163, 54, kButtonGroupBox, {}},
      {kClassStatic, kIdNone, t.productName, 56, 16, 60, 8, 0, {}},
      {kClassStatic, 1064, "", 118, 16, 90, 8, 0, {}},
      {kClassStatic, kIdNone, t.productVersion, 56, 30, 60, 8, 0, {}},
      {kClassStatic, 1065, "", 118, 30, 90, 8, 0, {}},
      {kClassStatic, kIdNone, t.buildNumber, 56, 44, 60, 8, 0, {}},
      {kClassStatic, 1066, "", 118, 44, 90, 8, 0, {}},
      {kClassButton, kIdNone, "", 7, 66, 206, 24, kButtonGroupBox, {}},
      {kClassStatic, kIdNone, t.notice, 13, 74, 194, 10, 0, {}},
      {kClassButton, kIdDialogOk, t.ok, 85, 98, 50, 14, kButtonDefault | kStyleGroup, {}},
  };
  return d;
}

// A page of text lines with a dashed zone drawn around some of them.
ResourceBytes AboutPicture() {
  // All 32 rows are 32 characters wide, so the picture is square.
  return PackedPicture({
      "................................", "................................",
      "................................", "................................",
      "......####################......", "......#wwwwwwwwwwwwwwwwww#......",
      "......#wwwwwwwwwwwwwwwwww#......", "......#wwwwwwwwwwwwwwwwww#......",
      "......#wwggggggggggggggww#......", "......#wwwwwwwwwwwwwwwwww#......",
      "......#wwwwwwwwwwwwwwwwww#......", "......#wwggggggggggggggww#......",
      "......#wBwBwBwBwBwBwBwBBw#......", "......#wwwwwwwwwwwwwwwwww#......",
      "......#wBggggggggggggggBw#......", "......#wwwwwwwwwwwwwwwwww#......",
      "......#wBwwwwwwwwwwwwwwBw#......", "......#wwggggggggggggggww#......",
      "......#wBwwwwwwwwwwwwwwBw#......", "......#wwwwwwwwwwwwwwwwww#......",
      "......#wBggggggggggggggBw#......", "......#wwwwwwwwwwwwwwwwww#......",
      "......#wBwBwBwBwBwBwBwBBw#......", "......#wwggggggggggggggww#......",
      "......#wwwwwwwwwwwwwwwwww#......", "......#wwwwwwwwwwwwwwwwww#......",
      "......#wwggggggggggggggww#......", "......#wwwwwwwwwwwwwwwwww#......",
      "......#wwwwwwwwwwwwwwwwww#......", "......####################......",
      "................................", "................................",
  });
}

}  // namespace

void AddAboutDialogs(CResourceModule& module) {
  // Each language gets the same three resource ids, so only the texts and font differ between
  // them.
  for (const auto& [language, texts] :
       {std::pair{kLangEnglish, &kEnglish}, std::pair{kLangJapanese, &kJapanese}}) {
    module.Add(kResDialog, ResourceId(157), language, AboutDialog(*texts));
    // The splash dialog has no caption and no items, so only its font and its 100 by 60 size come
    // from here.
    module.Add(kResDialog, ResourceId(134), language,
               DialogTemplate{"", 0, 0, 100, 60, 0, texts->fontName, texts->fontSize, {}});
    // The same picture is added under each language, matching the dialog that names it.
    module.Add(kResBitmap, ResourceId(149), language, AboutPicture());
  }
}
