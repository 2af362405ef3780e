// Context help: the "What's This?" menu (157), the tip window (dialog 155) and the tip texts, whose
// ids are the ids of the controls they describe.
#include "resources/VeskResources.h"

namespace {

// Pairs one help text, in both languages, with an inclusive range of control ids. AddHelpTips
// stores the text under every id of the range, so {1201, 1202} gives the edit box and its label
// the same tip. A single id is written with first equal to last.
struct Tip {
  // Both ends count. When first is greater than last, the loop in AddHelpTips stores nothing for
  // the entry. Within kTips no range overlaps another, so each id listed there gets one text per
  // language.
  unsigned first, last;  // the ids sharing the text
  // Several texts hold a %s conversion. In every entry of kTips the Japanese text has exactly the
  // same conversions as the English one, so both can be formatted with the same argument.
  const char* english;
  // Points at a literal. AddHelpTips copies it into a std::string before handing it on.
  const char* japanese;
};

// One shared text for the id ranges at the end of kTips (1108-1109, 1112-1116, 1118-1121,
// 1600-1615, 1800-1811, 2000-2005), none of which has a text of its own.
constexpr const char* kNotYetEnglish = "Help not available (yet).";
// Always used together with kNotYetEnglish in the same entry.
constexpr const char* kNotYetJapanese = "ヘルプはまだありません。";

// clang-format off
const Tip kTips[] = {
    {32800, 32800, "No help available for this item.", "この項目にはヘルプがありません。"},
    {1100, 1100,
     "When selected, text in this zone is formatted to resemble, as close as possible, the physical layout text "
     "as it appears in the PDF file.\n\nThis works best for non-body text elements such as list structures.",
     "選択すると、このゾーンのテキストは PDF ファイルでの物理的なレイアウトにできるだけ近くなるように整形されます。"
     "\n\n箇条書きなど、本文以外のテキスト要素に最適です。"},
    {1101, 1101,
     "Use this to change the zone type.\n\nThe zone type determines which extraction algorithms and output "
     "filters are used by %s.",
     "ゾーンの種類を変更します。\n\nゾーンの種類によって、%s が使用する抽出アルゴリズムと出力フィルタが決まります。"},
    {1103, 1103,
     "Use this to change the zone type.\n\nThe zone type determines which extraction algorithms and output "
     "filters are used by %s.",
     "ゾーンの種類を変更します。\n\nゾーンの種類によって、%s が使用する抽出アルゴリズムと出力フィルタが決まります。"},
    {1102, 1102,
     "When selected, text in this zone is formatted into logical paragraph structures based on the layout and "
     "semantics of the PDF text.\n\nWorks best for PDF text consisting of body text paragraphs.",
     "選択すると、このゾーンのテキストは PDF テキストのレイアウトと意味に基づいて論理的な段落に整形されます。"
     "\n\n本文の段落からなる PDF テキストに最適です。"},
    {1105, 1105,
     "Configures the settings for the selected zone type.\n\nIf 'Use Preferences' is enabled, the options are "
     "grayed and the settings specified in the %s Preferences dialog are used.",
     "選択したゾーンの種類の設定を行います。\n\n[環境設定の値を使用] が有効な場合、オプションは淡色表示になり、"
     "%s の環境設定ダイアログで指定した設定が使用されます。"},
    {1106, 1106,
     "If enabled, the zone uses the settings specified for this zone type in the %s Preferences.\n\nDisable "
     "this to override preference settings on a zone by zone basis.",
     "有効にすると、このゾーンは %s の環境設定でこのゾーンの種類に指定した設定を使用します。\n\n"
     "ゾーンごとに環境設定の値を変更するには、無効にしてください。"},
    {1107, 1107,
     "When enabled, forces all text in this zone to be processed as vertical text.\n\nThis only applies to text "
     "written in Chinese, Japanese, or Korean languages.",
     "有効にすると、このゾーンのすべてのテキストを縦書きテキストとして処理します。\n\n"
     "中国語、日本語、韓国語のテキストにのみ適用されます。"},
    {1110, 1110, "There are no additional properties for tables.", "表には追加のプロパティはありません。"},
    {1111, 1111,
     "Selects the layout of the extracted text.\n\nYou have the option of selecting either 'Flow' or 'Preserve "
     "Line Breaks'.",
     "抽出するテキストのレイアウトを選択します。\n\n[フロー] または [改行を保持] のどちらかを選択できます。"},
    {1200, 1200,
     "Clicking on the 'Browse' button pops up a standard Windows file dialog which allows you to graphically "
     "navigate to a specific target directory.",
     "[参照] ボタンをクリックすると標準のファイル ダイアログが開き、出力先のディレクトリを選択できます。"},
    {1201, 1202,
     "Use this field to enter specify the directory in which you want the output (extracted) files to reside "
     "in.\n\nClicking on the 'Browse' button pops up a standard Windows file dialog which allows you to "
     "graphically navigate to a specific target directory.",
     "抽出した出力ファイルを保存するディレクトリを入力します。\n\n[参照] ボタンをクリックすると標準のファイル "
     "ダイアログが開き、出力先のディレクトリを選択できます。"},
    {1203, 1203,
     "Sets the language of the PDF text.\n\nThis setting is used by the extraction engine to perform language "
     "specific syntax and semantic rules.",
     "PDF テキストの言語を設定します。\n\nこの設定は、抽出エンジンが言語固有の構文規則と意味規則を適用するために使用します。"},
    {1206, 1206,
     "Sets the language of the PDF text.\n\nThis setting is used by the extraction engine to perform language "
     "specific syntax and semantic rules.",
     "PDF テキストの言語を設定します。\n\nこの設定は、抽出エンジンが言語固有の構文規則と意味規則を適用するために使用します。"},
    {1207, 1207, "Choose if you would like to see the %s splash screen when Acrobat starts.",
     "Acrobat の起動時に %s のスプラッシュ画面を表示するかどうかを選択します。"},
    {1208, 1208,
     "Enabling this option highlights the text in a selected zone to simulate the Acrobat text select tool.",
     "このオプションを有効にすると、選択したゾーンのテキストが Acrobat のテキスト選択ツールのように強調表示されます。"},
    {1300, 1301,
     "Configures the default zone type.  This is the zone type that is used for each new zone created with the "
     "%s zoning tool.",
     "既定のゾーンの種類を設定します。%s ゾーン ツールで作成する新しいゾーンにはこの種類が使用されます。"},
    {1302, 1302,
     "Configures the default text orientation setting (horizontal or vertical) for each new zone created with "
     "the %s zoning tool.\n\nThis only applies to zones that contain Chinese, Japanese, or Korean text.",
     "%s ゾーン ツールで作成する新しいゾーンの既定の文字方向 (横書きまたは縦書き) を設定します。\n\n"
     "中国語、日本語、韓国語のテキストを含むゾーンにのみ適用されます。"},
    {1305, 1305,
     "Configures the default text orientation setting (horizontal or vertical) for each new zone created with "
     "the %s zoning tool.\n\nThis only applies to zones that contain Chinese, Japanese, or Korean text.",
     "%s ゾーン ツールで作成する新しいゾーンの既定の文字方向 (横書きまたは縦書き) を設定します。\n\n"
     "中国語、日本語、韓国語のテキストを含むゾーンにのみ適用されます。"},
    {1303, 1303, "Displays the currently selected color for this zone.", "このゾーンに現在選択されている色を表示します。"},
    {1304, 1304,
     "Clicking on the 'Reset' button allows you to reset all properties for the selected zone type back to the "
     "original factory defaults.  ",
     "[リセット] ボタンをクリックすると、選択したゾーンの種類のすべてのプロパティが出荷時の既定値に戻ります。"},
    {1306, 1306,
     "Choose the zone type you wish to configure the default settings.\n\nThese are the settings that are "
     "assigned to each new zone.",
     "既定の設定を行うゾーンの種類を選択します。\n\nこれらの設定は新しいゾーンごとに割り当てられます。"},
    {1309, 1309,
     "Choose the zone type you wish to configure the default settings.\n\nThese are the settings that are "
     "assigned to each new zone.",
     "既定の設定を行うゾーンの種類を選択します。\n\nこれらの設定は新しいゾーンごとに割り当てられます。"},
    {1307, 1307, "Defines the zone border color for the selected zone.", "選択したゾーンの枠の色を指定します。"},
    {1308, 1308, "Selects the border color you wish to assign the currently selected zone type.",
     "現在選択しているゾーンの種類に割り当てる枠の色を選択します。"},
    {1311, 1312,
     "Choose if you would like the zones to be saved with the PDF file as annotations.  This allows you to "
     "extract the text or reconfigure zone settings at a later time.\n\nChoosing 'Prompt' will prompt you each "
     "time you close a PDF document that contains zones.",
     "ゾーンを注釈として PDF ファイルに保存するかどうかを選択します。保存すると、後でテキストを抽出したり"
     "ゾーンの設定を変更したりできます。\n\n[確認] を選択すると、ゾーンを含む PDF 文書を閉じるたびに確認します。"},
    {1402, 1402, "Enable this check box to preserve the font typeface.",
     "フォントの書体を保持するには、このチェック ボックスをオンにします。"},
    {1403, 1403, "Enable this check box to preserve the character formatting (bold, italic)",
     "文字書式 (太字、斜体) を保持するには、このチェック ボックスをオンにします。"},
    {1404, 1404, "Enable this check box to preserve the font size.",
     "フォント サイズを保持するには、このチェック ボックスをオンにします。"},
    {1405, 1405, "Enable this check box to preserve the text foreground and background colors.",
     "テキストの前景色と背景色を保持するには、このチェック ボックスをオンにします。"},
    {1406, 1406, "Enable this check box to detect and preserve superscripted text.",
     "上付き文字を検出して保持するには、このチェック ボックスをオンにします。"},
    {1407, 1407, "Enable this check box to detect and preserve subscripted text.",
     "下付き文字を検出して保持するには、このチェック ボックスをオンにします。"},
    {1408, 1408, "Enable this check box to preserve paragraph alignment and justification.",
     "段落の配置と両端揃えを保持するには、このチェック ボックスをオンにします。"},
    {1409, 1409, "Enable this check box to preserve interline spacing (leading).",
     "行間隔 (行送り) を保持するには、このチェック ボックスをオンにします。"},
    {1410, 1410, "Enable this check box to preserve left, right, and first line indents.",
     "左、右、最初の行のインデントを保持するには、このチェック ボックスをオンにします。"},
    {1411, 1411, "Enable this check box to preserve space before and after paragraphs.",
     "段落の前後の間隔を保持するには、このチェック ボックスをオンにします。"},
    {1412, 1412, "These options configure which font and character formatting attributes are preserved in the output.",
     "出力で保持するフォントと文字書式の属性を設定します。"},
    {1413, 1413, "These options configure which paragraph formatting attributes are preserved in the output.",
     "出力で保持する段落書式の属性を設定します。"},
    {1108, 1109, kNotYetEnglish, kNotYetJapanese},
    {1112, 1116, kNotYetEnglish, kNotYetJapanese},
    {1118, 1121, kNotYetEnglish, kNotYetJapanese},
    {1600, 1615, kNotYetEnglish, kNotYetJapanese},
    {1800, 1811, kNotYetEnglish, kNotYetJapanese},
    {2000, 2005, kNotYetEnglish, kNotYetJapanese},
};
// clang-format on

MenuTemplate WhatsThisMenu(const char* whatsThis) {
  // The top-level item is a popup whose title is the same in both languages and whose id is 0;
  // only the command inside it is translated.
  MenuTemplateItem popup{"WhatsThis", 0, {}};
  // The popup holds exactly one command, id 32768, whose caption is the localized text passed in;
  // the & in it marks the access key letter.
  popup.popup = {{whatsThis, 32768, {}}};
  // The menu is that single popup, so the resource consists of this one item.
  return {popup};
}

// A borderless popup without controls; the tip sizes it to its text.
DialogTemplate TipDialog(const char* fontName, int fontSize) {
  // Empty caption, origin 0,0, a 192 by 38 area, style 0 and an empty item list; only the font
  // name and size differ between the two languages.
  return {"", 0, 0, 192, 38, 0, fontName, fontSize, {}};
}

}  // namespace

// Writes every tip first, then menu 157 and dialog 155. Each resource is added once per language
// under the same id, English before Japanese.
void AddHelpTips(CResourceModule& module) {
  // The order of kTips decides only the order of the Add calls; ids need not be sorted, for
  // example 1103 comes before 1102.
  for (const Tip& tip : kTips) {
    // Inclusive walk over the range: {1600, 1615} adds 16 ids, and {1311, 1312} adds two.
    for (unsigned id = tip.first; id <= tip.last; ++id) {
      // The literal is copied into a std::string before it is handed to Add.
      module.Add(kResString, ResourceId(id), kLangEnglish, std::string(tip.english));
      // The Japanese text goes under the same id as the English one, so both texts exist for every
      // id of the range.
      module.Add(kResString, ResourceId(id), kLangJapanese, std::string(tip.japanese));
    }
  }
  // The English caption puts the access key on the W of What's. The Japanese caption appends (&W),
  // so the same key W works in both languages.
  module.Add(kResMenu, ResourceId(157), kLangEnglish, WhatsThisMenu("&What's This?"));
  module.Add(kResMenu, ResourceId(157), kLangJapanese, WhatsThisMenu("ヘルプ(&W)"));
  // Same font pairs as the other dialogs built in this folder: size 8 for English, size 9 for the
  // Japanese font.
  module.Add(kResDialog, ResourceId(155), kLangEnglish, TipDialog("MS Sans Serif", 8));
  module.Add(kResDialog, ResourceId(155), kLangJapanese, TipDialog("MS UI Gothic", 9));
}
