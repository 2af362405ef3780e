// The names of the output formats as the save dialog's filters show them.
#include "resources/VeskResources.h"

namespace {

struct FormatName {
  unsigned id;
  const char* english;
  const char* japanese;
};

constexpr FormatName kFormatNames[] = {
    {32840, "ANSI Text", "ANSI テキスト"},
    {32841, "Windows Bitmap", "Windows ビットマップ"},
    {32842, "Rich Text Format", "リッチ テキスト形式"},
    {32844, "OEM Text", "OEM テキスト"},
    {32845, "Unicode Text", "Unicode テキスト"},
};

}  // namespace

void AddOutputFormatNames(CResourceModule& module) {
  for (const FormatName& name : kFormatNames) {
    module.Add(kResString, ResourceId(name.id), kLangEnglish, std::string(name.english));
    module.Add(kResString, ResourceId(name.id), kLangJapanese, std::string(name.japanese));
  }
}
