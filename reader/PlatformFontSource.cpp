/*
 * Serves fonts from the Windows enumeration: faces are the reported family names in report order,
 * and name tables come straight from ReadFontNameTable.
 */
#include "platform/win/FontEnumeration.h"
#include "reader/FontSource.h"

namespace {

class CPlatformFontSource : public FontSource {
 public:
  std::vector<std::string> EnumerateFaces() override {
    std::vector<std::string> faces;
    for (const FontFamilyReport& report : EnumerateFontFamilies()) faces.push_back(report.faceName);
    return faces;
  }
  std::vector<std::uint8_t> NameTable(const std::string& face, int weight, bool italic) override {
    return ReadFontNameTable(face, weight, italic);
  }
};

}  // namespace

// One instance per process, made on first call.
FontSource& PlatformFontSource() {
  static CPlatformFontSource source;
  return source;
}
