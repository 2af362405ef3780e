// The names of the output formats as the save dialog's filters show them.
#include "resources/VeskResources.h"

namespace {

constexpr BilingualText kFormatNames[] = {
    {32840, "ANSI Text", "ANSI テキスト"},
    {32841, "Windows Bitmap", "Windows ビットマップ"},
    {32842, "Rich Text Format", "リッチ テキスト形式"},
    {32844, "OEM Text", "OEM テキスト"},
    {32845, "Unicode Text", "Unicode テキスト"},
};

}  // namespace

void AddOutputFormatNames(CResourceModule& module) { AddStrings(module, kFormatNames); }
