// "Zone Properties" (dialog 102) and the zone type icons (144 text, 145 table, 148 graphic).
#include "platform/win/WindowMessages.h"
#include "resources/PackedPicture.h"

namespace {

// Every text, combo list and font of the dialog for one language. kEnglish and kJapanese fill it,
// and ZonePropertiesDialog reads it.
struct DialogTexts {
  const char* caption;
  const char* zoneType;
  const char* vertical;
  const char* settings;
  const char* usePreferences;
  const char* layout;
  const char* flow;
  const char* preserve;
  const char* noTableProperties;
  const char* resolution;
  const char* colorDepth;
  const char* dpi;
  const char* dimensions;
  const char* fileSize;
  const char* coordinates;
  const char* left;
  const char* right;
  const char* top;
  const char* bottom;
  const char* ok;
  const char* cancel;
  // Items for combo 1114, in the same order as the Zones preference page list, so an index means
  // the same resolution in both places.
  std::vector<std::string> resolutions;
  // Items for combo 1116, ordered like the depth list of the Zones page.
  std::vector<std::string> depths;
  // Per-language dialog font: size 8 for English and 9 for the Japanese font here, like the other
  // dialogs in this folder.
  const char* fontName;
  int fontSize;
};

// Filled by position, so the values must follow the member order above; moving a member shifts
// every text after it into the wrong control.
const DialogTexts kEnglish = {"Zone Properties",
                              "&Zone Type:",
                              "&Vertical Text (CJK)",
                              "Settings",
                              "&Use Settings in Preferences",
                              "Layout",
                              "&Flow",
                              "&Preserve Line Breaks",
                              "No additional table properties.",
                              "Res&olution:",
                              "&Color Depth:",
                              "dpi",
                              "Dimensions:",
                              "File Size:",
                              "Zone Coordinates in term of percent (User Space):",
                              "Left:",
                              "Right:",
                              "Top:",
                              "Bottom:",
                              "OK",
                              "Cancel",
                              {"Current Zoom", "100 dpi", "200 dpi", "300 dpi", "Custom"},
                              {"Monochrome", "16 colors", "256 colors", "True Color (24-bit)"},
                              "MS Sans Serif",
                              8};
// Same positions as kEnglish. Only OK, dpi and the dpi entries of the resolution list stay
// untranslated.
const DialogTexts kJapanese = {"ゾーンのプロパティ",
                               "ゾーンの種類(&Z):",
                               "縦書きテキスト (CJK)(&V)",
                               "設定",
                               "環境設定の値を使用(&U)",
                               "レイアウト",
                               "フロー(&F)",
                               "改行を保持(&P)",
                               "表には追加のプロパティはありません。",
                               "解像度(&O):",
                               "色数(&C):",
                               "dpi",
                               "サイズ:",
                               "ファイル サイズ:",
                               "ゾーンの座標 (ユーザー空間に対するパーセント):",
                               "左:",
                               "右:",
                               "上:",
                               "下:",
                               "OK",
                               "キャンセル",
                               {"現在の倍率", "100 dpi", "200 dpi", "300 dpi", "カスタム"},
                               {"白黒", "16 色", "256 色", "フル カラー (24 ビット)"},
                               "MS UI Gothic",
                               9};

// Aliases used only in the item list of ZonePropertiesDialog.
constexpr std::uint32_t kCheck = kButtonCheckBox;
constexpr std::uint32_t kRadio = kButtonRadio;
constexpr std::uint32_t kGroupBox = kButtonGroupBox;

// The layout radios form one group, Flow first; the controls after them start new groups.
DialogTemplate ZonePropertiesDialog(const DialogTexts& t) {
  // The dialog is 205 by 218 at origin 0,0 with style 0. In the Settings box the Layout box at y
  // 66, the table note at y 70 and the resolution row at y 66 share the same rows.
  DialogTemplate d{t.caption, 0, 0, 205, 218, 0, t.fontName, t.fontSize, {}};
  // Item order is tab order. The text of 1104 names 144, the id the text zone icon is stored under
  // below. The coordinates box ends at 146 + 42 = 188, and the buttons start at 197 and end at
  // 211, 7 units above the bottom. OK spans 41 to 91 and Cancel 114 to 164, leaving 41 on each
  // side of the 205 width.
  d.items = {
      {kClassStatic, 1101, t.zoneType, 7, 9, 50, 8, kStyleGroup, {}},
      {kClassComboBox, 1103, "", 60, 7, 90, 60, kStyleGroup, {}},
      {kClassStatic, 1104, "#144", 170, 5, 20, 20, 0, {}},
      {kClassButton, 1107, t.vertical, 7, 26, 150, 10, kCheck | kStyleGroup, {}},
      {kClassButton, 1105, t.settings, 7, 40, 191, 100, kGroupBox, {}},
      {kClassButton, 1106, t.usePreferences, 14, 52, 170, 10, kCheck | kStyleGroup, {}},
      {kClassButton, 1111, t.layout, 14, 66, 177, 40, kGroupBox, {}},
      {kClassButton, 1102, t.flow, 21, 78, 150, 10, kRadio | kStyleGroup, {}},
      {kClassButton, 1100, t.preserve, 21, 90, 150, 10, kRadio, {}},
      {kClassStatic, 1110, t.noTableProperties, 14, 70, 170, 8, kStyleGroup, {}},
      {kClassStatic, 1113, t.resolution, 14, 68, 50, 8, 0, {}},
      {kClassComboBox, 1114, "", 66, 66, 80, 70, kStyleGroup, t.resolutions},
      {kClassEdit, 1119, "", 150, 66, 24, 12, kStyleGroup, {}},
      {kClassSpin, 1120, "", 174, 66, 8, 12, 0, {}},
      {kClassStatic, 1118, t.dpi, 184, 68, 12, 8, 0, {}},
      {kClassStatic, 1115, t.colorDepth, 14, 84, 50, 8, 0, {}},
      {kClassComboBox, 1116, "", 66, 82, 110, 70, kStyleGroup, t.depths},
      {kClassStatic, 1112, t.dimensions, 14, 102, 50, 8, 0, {}},
      {kClassStatic, 1121, "%d x %d", 66, 102, 110, 8, 0, {}},
      {kClassStatic, 1108, t.fileSize, 14, 116, 50, 8, 0, {}},
      {kClassStatic, 1109, "%d KB", 66, 116, 110, 8, 0, {}},
      {kClassButton, kIdNone, t.coordinates, 7, 146, 191, 42, kGroupBox, {}},
      {kClassStatic, 1685, t.left, 14, 158, 80, 8, 0, {}},
      {kClassStatic, 1686, t.right, 104, 158, 80, 8, 0, {}},
      {kClassStatic, 1687, t.top, 14, 172, 80, 8, 0, {}},
      {kClassStatic, 1688, t.bottom, 104, 172, 80, 8, 0, {}},
      {kClassButton, kIdDialogOk, t.ok, 41, 197, 50, 14, kButtonDefault | kStyleGroup, {}},
      {kClassButton, kIdDialogCancel, t.cancel, 114, 197, 50, 14, kButtonPush, {}},
  };
  return d;
}

// A page of text lines.
ResourceBytes TextZoneIcon() {
  // Drawn on a 16 by 16 grid; the dot rows at the bottom fall back to the default colour of
  // PackedPicture.
  return PackedPicture({
      "................",
      "..###########...",
      "..#wwwwwwwww#...",
      "..#w#######w#...",
      "..#wwwwwwwww#...",
      "..#w######ww#...",
      "..#wwwwwwwww#...",
      "..#w#######w#...",
      "..#wwwwwwwww#...",
      "..#w#####www#...",
      "..#wwwwwwwww#...",
      "..#w#######w#...",
      "..#wwwwwwwww#...",
      "..###########...",
      "................",
      "................",
  });
}

// A ruled grid.
ResourceBytes TableZoneIcon() {
  // The top row of cells uses B, the blue, as a header; the four unused bottom rows keep the
  // default colour.
  return PackedPicture({
      "................",
      ".##############.",
      ".#BBBB#BBBB#BBB#",
      ".##############.",
      ".#wwww#wwww#www#",
      ".##############.",
      ".#wwww#wwww#www#",
      ".##############.",
      ".#wwww#wwww#www#",
      ".##############.",
      ".#wwww#wwww#www#",
      ".##############.",
      "................",
      "................",
      "................",
      "................",
  });
}

// A landscape: sun, hills and sky in a frame.
ResourceBytes GraphicZoneIcon() {
  // Sky in B, sun in y and hills in G, framed in #; four empty rows fill the grid to 16.
  return PackedPicture({
      "................",
      ".##############.",
      ".#BBBBBBBBByyB#.",
      ".#BBBBBBBBByyB#.",
      ".#BBBBBBBBBBBB#.",
      ".#BBBBBGBBBBBB#.",
      ".#BBBBGGGBBBBB#.",
      ".#BBBGGGGGBBGB#.",
      ".#BBGGGGGGGGGG#.",
      ".#BGGGGGGGGGGG#.",
      ".#GGGGGGGGGGGG#.",
      ".##############.",
      "................",
      "................",
      "................",
      "................",
  });
}

}  // namespace

// Adds the dialog under 102 for both languages, then icons 144, 145 and 148. Each icon is packed
// once, and the same bytes are added for both languages.
void AddZonePropertiesDialog(CResourceModule& module) {
  // The pairs hold the address of each text set, so the list copies pointers rather than the
  // vectors inside the texts.
  for (const auto& [language, texts] :
       {std::pair{kLangEnglish, &kEnglish}, std::pair{kLangJapanese, &kJapanese}}) {
    module.Add(kResDialog, ResourceId(102), language, ZonePropertiesDialog(*texts));
  }
  for (const auto& [id, icon] : {std::pair{144u, TextZoneIcon()}, std::pair{145u, TableZoneIcon()},
                                 std::pair{148u, GraphicZoneIcon()}}) {
    for (LanguageId language : {kLangEnglish, kLangJapanese})
      module.Add(kResIcon, ResourceId(id), language, icon);
  }
}
