// The user messages of the message table. Each Japanese text keeps the conversions of its English
// text in the same order, since both are formatted with the same arguments.
#include "resources/VeskResources.h"

namespace {

// Ids 33000 to 33013 run without gaps, then 33018 follows; nothing here uses 33014 to 33017. Every
// text but 33018 begins with a %s conversion, and 33006 adds a %d after it. A caller formatting
// 33006 therefore passes a string, then an int, in both languages.
constexpr BilingualText kMessages[] = {
    {33000, "%s Error: Menubar initialization error.",
     "%s エラー: メニュー バーの初期化エラーです。"},
    {33001, "%s Error: Toolbar initialization error.",
     "%s エラー: ツール バーの初期化エラーです。"},
    {33002, "%s Error: Error extracting page contents.",
     "%s エラー: ページ内容の抽出中にエラーが発生しました。"},
    {33003, "%s Error: Error extracting zone contents.",
     "%s エラー: ゾーン内容の抽出中にエラーが発生しました。"},
    {33004, "%s Error: Error copying data to clipboard.",
     "%s エラー: クリップボードへのデータのコピー中にエラーが発生しました。"},
    {33005, "%s Error: Error writing to output file.",
     "%s エラー: 出力ファイルへの書き込み中にエラーが発生しました。"},
    {33006, "%s Error: Unknown system error. (Code %d)",
     "%s エラー: 不明なシステム エラーです。(コード %d)"},
    {33007, "%s Warning: Could not initialize English dictionary.",
     "%s 警告: 英語辞書を初期化できませんでした。"},
    {33008, "%s Warning: Could not initialize German dictionary.",
     "%s 警告: ドイツ語辞書を初期化できませんでした。"},
    {33009, "%s Warning: Could not initialize French dictionary.",
     "%s 警告: フランス語辞書を初期化できませんでした。"},
    {33010, "%s: Plugin cannot run on this version of Windows.",
     "%s: このバージョンの Windows ではプラグインを実行できません。"},
    {33011, "%s: PDF security does not permit extracting text from this document.",
     "%s: PDF のセキュリティ設定により、この文書からテキストを抽出することはできません。"},
    {33012, "%s: Help file not available.", "%s: ヘルプ ファイルを利用できません。"},
    {33013, "%s Error: Out of memory.", "%s エラー: メモリが不足しています。"},
    {33018, "No zones defined in the specified page range.",
     "指定されたページ範囲にゾーンが定義されていません。"},
};

}  // namespace

// The array converts to a span of its 15 entries. AddStrings then stores each entry under its id,
// English first, then Japanese.
void AddMessageStrings(CResourceModule& module) { AddStrings(module, kMessages); }
