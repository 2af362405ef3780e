// The words that name zone types, layouts and orientations (labels, dialogs, preference pages) and
// the prompts of the continuous-zone toggle.
#include "resources/VeskResources.h"

namespace {

constexpr BilingualText kZoneWords[] = {
    {32860, "Text", "テキスト"},
    {32861, "Table", "表"},
    {32862, "Graphic", "グラフィック"},
    {32880, "Flow", "フロー"},
    {32881, "Preserve", "保持"},
    {32882, "Horizontal", "横書き"},
    {32883, "Vertical", "縦書き"},
    {32884, "Auto-Detect", "自動検出"},
    {32890, "Continuous zones will be deleted. Are you sure?",
     "連続ゾーンを削除します。よろしいですか?"},
    {32891, "Continuous zones will be created. Are you sure?",
     "連続ゾーンを作成します。よろしいですか?"},
};

}  // namespace

void AddZoneWords(CResourceModule& module) { AddStrings(module, kZoneWords); }
