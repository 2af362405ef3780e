// The pages of the preference sheet: General (152), Zones (153), RTF Export (283) and Plain Text
// Export (284), with the language names and the folder chooser's title.
#include "platform/win/WindowMessages.h"
#include "resources/VeskResources.h"

namespace {

// Stored as string-table entries under their ids, not as items of any combo box on these pages;
// the language combo 1206 has an empty list in its template.
constexpr BilingualText kTexts[] = {
    {32820, "Japanese", "日本語"},
    {32821, "English", "英語"},
    {32822, "French", "フランス語"},
    {32823, "German", "ドイツ語"},
    {32922, "Choose Output Directory", "出力フォルダの選択"},
};

// Aliases of the platform flags, used only in the item lists of this file.
constexpr std::uint32_t kCheck = kButtonCheckBox;
constexpr std::uint32_t kRadio = kButtonRadio;
constexpr std::uint32_t kGroupBox = kButtonGroupBox;
constexpr std::uint32_t kGroup = kStyleGroup;

// The English or the Japanese text.
class Texts {
 public:
  // One instance per language. AddPreferenceDialogs makes it inside its loop and passes it to each
  // page builder.
  explicit Texts(bool japanese) : japanese_(japanese) {}
  // Returns one of the two pointers as given, without copying. Every call site in this file passes
  // literals, so the result stays valid.
  const char* operator()(const char* english, const char* japanese) const {
    return japanese_ ? japanese : english;
  }
  // Every page is 250 by 180 at the origin with style 0. Japanese pages use the Japanese font at
  // size 9 and English pages size 8, and the items are left empty for the caller.
  DialogTemplate Page(const char* english, const char* japanese) const {
    return {
        (*this)(english, japanese), 0, 0, 250, 180, 0, japanese_ ? "MS UI Gothic" : "MS Sans Serif",
        japanese_ ? 9 : 8,          {}};
  }

 private:
  bool japanese_;
};

// Output folder, document language and three options. In the template 1207 is disabled, 1209 is
// hidden and 1206 sorts its entries.
DialogTemplate GeneralPage(const Texts& t) {
  // Page leaves the item list empty. The assignment below replaces it, and the item order is also
  // the tab order of the page.
  DialogTemplate d = t.Page("General", "全般");
  // clang-format off
  d.items = {
      {kClassStatic, 1202, t("&Output Directory:", "出力フォルダ(&O):"), 7, 9, 80, 8, 0, {}},
      {kClassEdit, 1201, "", 7, 20, 180, 12, kGroup, {}},
      {kClassButton, 1200, t("&Browse...", "参照(&B)..."), 192, 19, 50, 14, kGroup, {}},
      {kClassStatic, 1203, t("&PDF Document Language:", "PDF 文書の言語(&P):"), 7, 42, 100, 8, 0, {}},
      {kClassComboBox, 1206, "", 110, 40, 90, 60, kGroup | kComboSorted, {}},
      {kClassButton, 1207, t("&Show Splash Screen on Startup", "起動時にスプラッシュ画面を表示(&S)"), 7, 64, 200,
       10, kCheck | kGroup | kStyleDisabled, {}},
      {kClassButton, 1208, t("&Highlight Selected Text", "選択したテキストを強調表示(&H)"), 7, 80, 200, 10,
       kCheck | kGroup, {}},
      {kClassButton, 1209, t("&Confirm Creation of Continuous Zones", "連続ゾーンの作成を確認(&C)"), 7, 96, 200, 10,
       kCheck | kGroup | kStyleHidden, {}},
  };
  // clang-format on
  return d;
}

// Inside the Zone Settings box (1306), the Layout box with its radios and the resolution and
// colour depth controls occupy the same rows, y 108 to 148, so they overlap as laid out here.
DialogTemplate ZonesPage(const Texts& t) {
  DialogTemplate d = t.Page("Zones", "ゾーン");
  // Only the first and last entries are translated; the dpi entries are the same in both
  // languages. The order matches the zone properties dialog's list, so an index means the same
  // choice on both.
  const std::vector<std::string> resolutions = {t("Current Zoom", "現在の倍率"), "100 dpi",
                                                "200 dpi", "300 dpi", t("Custom", "カスタム")};
  // Again in the order of the zone properties dialog's colour list.
  const std::vector<std::string> depths = {t("Monochrome", "白黒"), t("16 colors", "16 色"),
                                           t("256 colors", "256 色"),
                                           t("True Color (24-bit)", "フル カラー (24 ビット)")};
  // Item order fixes the index of each choice: 0 is Always, 1 is Never, 2 is Prompt. Combo 1312
  // and its label 1311 are both hidden in the template.
  const std::vector<std::string> saving = {t("Always", "常に保存"), t("Never", "保存しない"),
                                           t("Prompt", "確認する")};
  // clang-format off
  d.items = {
      {kClassStatic, 1300, t("Default &Zone Type:", "既定のゾーンの種類(&Z):"), 7, 9, 100, 8, 0, {}},
      {kClassComboBox, 1301, "", 110, 7, 90, 60, kGroup, {}},
      {kClassStatic, 1302, t("Default Text &Orientation:", "既定の文字方向(&O):"), 7, 26, 100, 8, 0, {}},
      {kClassComboBox, 1305, "", 110, 24, 90, 60, kGroup, {}},
      {kClassStatic, 1311, t("Save Zones as PDF Annotations:", "ゾーンを PDF 注釈として保存:"), 7, 43, 100, 8,
       kStyleHidden, {}},
      {kClassComboBox, 1312, "", 110, 41, 90, 60, kGroup | kStyleHidden, saving},
      {kClassButton, 1306, t("Zone Settings", "ゾーンの設定"), 7, 58, 236, 115, kGroupBox, {}},
      {kClassStatic, 1310, t("&Settings For: ", "設定の対象(&S): "), 14, 72, 60, 8, 0, {}},
      {kClassComboBox, 1309, "", 76, 70, 80, 60, kGroup, {}},
      {kClassStatic, 1307, t("Border Color:", "枠の色:"), 14, 90, 60, 8, 0, {}},
      {kClassButton, 1303, "", 76, 88, 30, 14, kButtonOwnerDraw | kGroup, {}},
      {kClassButton, 1308, "...", 110, 88, 20, 14, kGroup, {}},
      {kClassButton, 1304, t("&Reset", "リセット(&R)"), 186, 70, 50, 14, kGroup, {}},
      {kClassButton, 1111, t("Layout", "レイアウト"), 14, 108, 222, 40, kGroupBox, {}},
      {kClassButton, 1102, t("&Flow", "フロー(&F)"), 21, 120, 150, 10, kRadio | kGroup, {}},
      {kClassButton, 1100, t("&Preserve Line Breaks", "改行を保持(&P)"), 21, 132, 150, 10, kRadio, {}},
      {kClassStatic, 1113, t("R&esolution:", "解像度(&E):"), 14, 112, 55, 8, 0, {}},
      {kClassComboBox, 1114, "", 76, 110, 80, 70, kGroup, resolutions},
      {kClassEdit, 1119, "", 162, 110, 28, 12, kGroup | kEditDigitsOnly, {}},
      {kClassSpin, 1120, "", 190, 110, 8, 12, 0, {}},
      {kClassStatic, 1118, "dpi", 202, 112, 20, 8, 0, {}},
      {kClassStatic, 1115, t("&Color Depth:", "色数(&C):"), 14, 130, 55, 8, 0, {}},
      {kClassComboBox, 1116, "", 76, 128, 110, 70, kGroup, depths},
  };
  // clang-format on
  return d;
}

// Two equal boxes side by side, at x 7 and x 128 and each 115 wide, with one check box per
// preserved attribute. Every check box has kGroup, so each one starts its own group.
DialogTemplate RTFExportPage(const Texts& t) {
  DialogTemplate d = t.Page("RTF Export", "RTF エクスポート");
  // clang-format off
  d.items = {
      {kClassButton, 1412, t("Character Formatting", "文字の書式"), 7, 7, 115, 100, kGroupBox, {}},
      {kClassButton, 1402, t("Font &Name", "フォント名(&N)"), 14, 20, 100, 10, kCheck | kGroup, {}},
      {kClassButton, 1403, t("Font St&yle", "スタイル(&Y)"), 14, 34, 100, 10, kCheck | kGroup, {}},
      {kClassButton, 1404, t("Font Si&ze", "サイズ(&Z)"), 14, 48, 100, 10, kCheck | kGroup, {}},
      {kClassButton, 1405, t("Text &Color", "文字の色(&C)"), 14, 62, 100, 10, kCheck | kGroup, {}},
      {kClassButton, 1406, t("&Superscripts", "上付き文字(&S)"), 14, 76, 100, 10, kCheck | kGroup, {}},
      {kClassButton, 1407, t("Su&bscripts", "下付き文字(&B)"), 14, 90, 100, 10, kCheck | kGroup, {}},
      {kClassButton, 1413, t("Paragraph Formatting", "段落の書式"), 128, 7, 115, 100, kGroupBox, {}},
      {kClassButton, 1408, t("Alig&nment", "配置(&N)"), 135, 20, 100, 10, kCheck | kGroup, {}},
      {kClassButton, 1409, t("&Line Spacing", "行間(&L)"), 135, 34, 100, 10, kCheck | kGroup, {}},
      {kClassButton, 1410, t("&Indentation", "インデント(&I)"), 135, 48, 100, 10, kCheck | kGroup, {}},
      {kClassButton, 1411, t("S&pace Before/After", "段落前後の間隔(&P)"), 135, 62, 100, 10, kCheck | kGroup, {}},
      {kClassButton, 1682, t("Font &Mapping...", "フォントの対応付け(&M)..."), 7, 115, 90, 14, kGroup, {}},
  };
  // clang-format on
  return d;
}

// Builds the wrap width with its spin control, the table delimiter and qualifier, the superscript
// marks and the image handling choice.
DialogTemplate ASCIIExportPage(const Texts& t) {
  DialogTemplate d = t.Page("Plain Text Export", "テキスト エクスポート");
  // Index 0 is Tab and index 3 is Semi-colon, in both languages.
  const std::vector<std::string> delimiters = {t("Tab", "タブ"), t("Comma", "カンマ"),
                                               t("Space", "スペース"),
                                               t("Semi-colon", "セミコロン")};
  const std::vector<std::string> qualifiers = {t("None", "なし"),
                                               t("Double Quotes \" \"", "二重引用符 \" \""),
                                               t("Single Quotes ' '", "一重引用符 ' '"),
                                               t("Braces { }", "中かっこ { }"),
                                               t("Brackets [ ]", "角かっこ [ ]"),
                                               t("Parentheses ( )", "かっこ ( )")};
  // Shares words with qualifiers but in another order, so an index means different marks in each
  // combo: index 1 is double quotes in 1606 but parentheses in 1610.
  const std::vector<std::string> superscripts = {
      t("None", "なし"), t("Parentheses ( )", "かっこ ( )"), t("Brackets [ ]", "角かっこ [ ]"),
      t("Braces { }", "中かっこ { }")};
  // clang-format off
  d.items = {
      {kClassButton, 1600, t("&Wrap Output", "出力を折り返す(&W)"), 7, 9, 80, 10, kCheck | kGroup, {}},
      {kClassEdit, 1601, "", 92, 7, 30, 12, kGroup | kEditDigitsOnly, {}},
      {kClassSpin, 1602, "", 122, 7, 8, 12, 0, {}},
      {kClassStatic, 1609, t("Characters", "文字"), 134, 9, 50, 8, 0, {}},
      {kClassStatic, 1603, t("Table &Delimiter: ", "表の区切り文字(&D): "), 7, 28, 80, 8, 0, {}},
      {kClassComboBox, 1604, "", 92, 26, 90, 60, kGroup, delimiters},
      {kClassStatic, 1605, t("Table &Text Qualifier:", "表の文字列の囲み(&T):"), 7, 45, 80, 8, 0, {}},
      {kClassComboBox, 1606, "", 92, 43, 90, 80, kGroup, qualifiers},
      {kClassButton, 1607, t("Superscripts", "上付き文字"), 7, 62, 236, 30, kGroupBox, {}},
      {kClassStatic, 1608, t("&Qualifer:", "囲み(&Q):"), 14, 75, 40, 8, 0, {}},
      {kClassComboBox, 1610, "", 56, 73, 90, 60, kGroup, superscripts},
      {kClassButton, 1611, t("Space &Before", "前にスペース(&B)"), 156, 75, 80, 10, kCheck | kGroup, {}},
      {kClassButton, 1612, t("Images", "イメージ"), 7, 98, 236, 46, kGroupBox, {}},
      {kClassButton, 1613, t("&Ignore", "無視する(&I)"), 14, 110, 80, 10, kRadio | kGroup, {}},
      {kClassButton, 1614, t("&Substitute Text", "代替テキスト(&S)"), 14, 124, 80, 10, kRadio, {}},
      {kClassEdit, 1615, "", 96, 122, 140, 12, kGroup, {}},
  };
  // clang-format on
  return d;
}

}  // namespace

// Adds the shared strings once, then builds the four pages for each language, English first. Each
// page goes under the same id for both languages: 152, 153, 283 and 284.
void AddPreferenceDialogs(CResourceModule& module) {
  AddStrings(module, kTexts);
  for (const auto& [language, japanese] :
       {std::pair{kLangEnglish, false}, std::pair{kLangJapanese, true}}) {
    // The flag picks the texts and the font for every page of this pass.
    const Texts texts(japanese);
    module.Add(kResDialog, ResourceId(152), language, GeneralPage(texts));
    module.Add(kResDialog, ResourceId(153), language, ZonesPage(texts));
    module.Add(kResDialog, ResourceId(283), language, RTFExportPage(texts));
    module.Add(kResDialog, ResourceId(284), language, ASCIIExportPage(texts));
  }
}
