// The "Extract All Zones" dialog (141) and the progress dialog (146), with the progress texts.
#include "platform/win/WindowMessages.h"
#include "resources/VeskResources.h"

namespace {

// One language's texts. allPages and currentPage each hold a %d for a page count or page number.
struct DialogTexts {
  const char* caption;
  const char* range;
  const char* allPages;
  const char* currentPage;
  const char* pages;
  const char* from;
  const char* to;
  const char* outputTo;
  const char* clipboard;
  const char* file;
  const char* ok;
  const char* cancel;
  const char* preferences;
  const char* progressCancel;
  const char* fontName;
  int fontSize;
};

constexpr DialogTexts kEnglish = {"Extract All Zones",
                                  "Range",
                                  "&All %d Page(s)",
                                  "C&urrent Page (%d)",
                                  "&Pages",
                                  "&From:",
                                  "&To:",
                                  "Output To",
                                  "&Clipboard",
                                  "F&ile",
                                  "OK",
                                  "Cancel",
                                  "P&references...",
                                  "&Cancel",
                                  "MS Sans Serif",
                                  8};
// The mnemonics follow the English letters (A, U, P, F, T, C, I, R), written in parentheses after
// each label.
constexpr DialogTexts kJapanese = {"すべてのゾーンの抽出",
                                   "範囲",
                                   "全 %d ページ(&A)",
                                   "現在のページ (%d)(&U)",
                                   "ページ指定(&P)",
                                   "開始(&F):",
                                   "終了(&T):",
                                   "出力先",
                                   "クリップボード(&C)",
                                   "ファイル(&I)",
                                   "OK",
                                   "キャンセル",
                                   "環境設定(&R)...",
                                   "キャンセル(&C)",
                                   "MS UI Gothic",
                                   9};

// Short names for the button styles used in the layouts below.
constexpr std::uint32_t kRadio = kButtonRadio;
constexpr std::uint32_t kGroupBox = kButtonGroupBox;

// Both radio groups start a group, and the control after each group starts the next one.
DialogTemplate ExtractAllDialog(const DialogTexts& t) {
  DialogTemplate d{t.caption, 0, 0, 212, 135, 0, t.fontName, t.fontSize, {}};
  // The three range radios 1801 to 1803 form one group, which the "From" static 1804 ends, so
  // arrow keys move only among them. The two edits sit on the "Pages" row (y 44 to 46). Output box
  // 1808 starts a group, radios 1809 and 1810 form the next, and OK starts the last; Cancel and
  // Preferences carry no group flag, so they join OK's group. The range box (y 7 to 65) encloses
  // rows 19 to 55, and the output box (70 to 100) encloses row 83.
  d.items = {
      {kClassButton, 1800, t.range, 7, 7, 198, 58, kGroupBox, {}},
      {kClassButton, 1801, t.allPages, 14, 19, 120, 10, kRadio | kStyleGroup, {}},
      {kClassButton, 1802, t.currentPage, 14, 32, 120, 10, kRadio, {}},
      {kClassButton, 1803, t.pages, 14, 45, 40, 10, kRadio, {}},
      {kClassStatic, 1804, t.from, 58, 46, 24, 8, kStyleGroup, {}},
      {kClassEdit, 1805, "", 84, 44, 32, 12, 0, {}},
      {kClassStatic, 1806, t.to, 124, 46, 20, 8, 0, {}},
      {kClassEdit, 1807, "", 146, 44, 32, 12, 0, {}},
      {kClassButton, 1808, t.outputTo, 7, 70, 198, 30, kGroupBox | kStyleGroup, {}},
      {kClassButton, 1809, t.clipboard, 14, 83, 80, 10, kRadio | kStyleGroup, {}},
      {kClassButton, 1810, t.file, 110, 83, 80, 10, kRadio, {}},
      {kClassButton, kIdDialogOk, t.ok, 7, 114, 50, 14, kButtonDefault | kStyleGroup, {}},
      {kClassButton, kIdDialogCancel, t.cancel, 61, 114, 50, 14, kButtonPush, {}},
      {kClassButton, 1811, t.preferences, 139, 114, 66, 14, kButtonPush, {}},
  };
  // Returned by value; the texts are pointers to the static language records.
  return d;
}

DialogTemplate ProgressDialog(const DialogTexts& t) {
  // No caption; the two blank statics 1903 and 1900 sit above progress bar 1901.
  DialogTemplate d{"", 0, 0, 184, 67, 0, t.fontName, t.fontSize, {}};
  // clang-format off
  d.items = {
      {kClassStatic, 1903, "", 7, 7, 170, 8, 0, {}},
      {kClassStatic, 1900, "", 7, 18, 170, 8, 0, {}},
      {kClassProgress, 1901, "Progress1", 7, 29, 170, 10, 0, {}},
      {kClassButton, kIdDialogCancel, t.progressCancel, 67, 46, 50, 14, kButtonPush | kStyleGroup, {}},
  };
  // clang-format on
  return d;
}

// 32887 takes two %d values in the same order in both languages.
constexpr BilingualText kProgressTexts[] = {
    {32885, "Analyzing zones...", "ゾーンを解析しています..."},
    {32886, "Generating output...", "出力を生成しています..."},
    {32887, "%d of %d", "%d / %d"},
};

}  // namespace

void AddExtractAllDialogs(CResourceModule& module) {
  // Both dialogs are added for each language under the same ids.
  for (const auto& [language, texts] :
       {std::pair{kLangEnglish, &kEnglish}, std::pair{kLangJapanese, &kJapanese}}) {
    module.Add(kResDialog, ResourceId(141), language, ExtractAllDialog(*texts));
    module.Add(kResDialog, ResourceId(146), language, ProgressDialog(*texts));
  }
  // Added once, outside the loop, because each BilingualText entry already holds both languages.
  AddStrings(module, kProgressTexts);
}
