#include "platform/win/CodePage.h"

#include <iconv.h>

#include <cstdlib>
#include <map>
#include <string>

#include "platform/win/CodePageBestFit.h"

namespace {

std::string IconvName(CodePage codePage) {
  switch (codePage) {
    case 1361:
      return "JOHAB";
    case 10000:
      return "MACINTOSH";
    default:
      return codePage >= 100 ? "CP" + std::to_string(codePage) : std::string();
  }
}

// One open conversion descriptor per direction and code page, kept for the life of the process.
class ConverterCache {
 public:
  ~ConverterCache() {
    for (auto& [key, cd] : converters_) {
      if (cd != nullptr) iconv_close(cd);
    }
  }

  // Null when iconv does not know the code page.
  iconv_t Get(CodePage codePage, bool toCodePage) {
    auto [it, added] = converters_.try_emplace({codePage, toCodePage}, nullptr);
    std::string name = IconvName(codePage);
    if (added && !name.empty()) {
      iconv_t cd = toCodePage ? iconv_open(name.c_str(), "UTF-16LE") : iconv_open("UTF-16LE", name.c_str());
      if (cd != reinterpret_cast<iconv_t>(-1)) it->second = cd;
    }
    return it->second;
  }

 private:
  std::map<std::pair<CodePage, bool>, iconv_t> converters_;
};

ConverterCache& Converters() {
  static ConverterCache cache;
  return cache;
}

// Converts the whole input or nothing; answers the bytes written, or -1 when iconv refused.
long Convert(iconv_t cd, const char* in, size_t inSize, char* out, size_t outSize) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* inPtr = const_cast<char*>(in);
  char* outPtr = out;
  size_t outLeft = outSize;
  if (iconv(cd, &inPtr, &inSize, &outPtr, &outLeft) == static_cast<size_t>(-1)) return -1;
  return static_cast<long>(outSize - outLeft);
}

WCHAR DefaultUnit(CodePage codePage) { return codePage == kCodePageJapanese ? 0x30FB : u'?'; }

// Length of the character starting at bytes[0]: 2 for a lead byte followed by a byte, else 1.
size_t CharLength(CodePage codePage, std::string_view bytes) {
  return bytes.size() >= 2 && IsCodePageLeadByte(codePage, static_cast<unsigned char>(bytes[0])) ? 2 : 1;
}

}  // namespace

CodePage AnsiCodePage() {
  const char* setting = std::getenv("VESK_ACP");
  if (setting == nullptr || *setting == '\0') return kCodePageWestern;
  char* end = nullptr;
  unsigned long value = std::strtoul(setting, &end, 10);
  return *end == '\0' && IsInstalledCodePage(static_cast<CodePage>(value)) ? static_cast<CodePage>(value)
                                                                           : kCodePageWestern;
}

CodePage OemCodePage() { return AnsiCodePage() == kCodePageJapanese ? kCodePageJapanese : kCodePageUsOem; }

bool IsInstalledCodePage(CodePage codePage) {
  return Converters().Get(codePage, true) != nullptr && Converters().Get(codePage, false) != nullptr;
}

int WideUnitToCodePage(CodePage codePage, WCHAR unit, char* out, const char* defaultByte) {
  iconv_t cd = Converters().Get(codePage, true);
  if (cd == nullptr) return 0;
  const char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  long n = Convert(cd, in, sizeof in, out, kMaxCodePageBytes);
  if (n > 0) return static_cast<int>(n);
  std::string_view fit = BestFitBytes(codePage, unit);
  if (!fit.empty()) {
    fit.copy(out, fit.size());
    return static_cast<int>(fit.size());
  }
  out[0] = defaultByte != nullptr ? *defaultByte : '?';
  return 1;
}

std::u16string CodePageToWide(CodePage codePage, std::string_view bytes) {
  iconv_t cd = Converters().Get(codePage, false);
  std::u16string text;
  if (cd == nullptr) return text;
  while (!bytes.empty()) {
    size_t length = CharLength(codePage, bytes);
    char units[8];
    long n = Convert(cd, bytes.data(), length, units, sizeof units);
    if (n >= 2) {
      for (long i = 0; i + 1 < n; i += 2) {
        text += static_cast<WCHAR>(static_cast<unsigned char>(units[i]) |
                                   static_cast<unsigned char>(units[i + 1]) << 8);
      }
    } else if (codePage == kCodePageWestern && length == 1) {
      text += static_cast<WCHAR>(static_cast<unsigned char>(bytes[0]));
    } else {
      text += DefaultUnit(codePage);
    }
    bytes.remove_prefix(length);
  }
  return text;
}

std::string AnsiToOem(std::string_view ansi) {
  CodePage from = AnsiCodePage();
  CodePage to = OemCodePage();
  if (from == to) return std::string(ansi);
  std::string oem;
  oem.reserve(ansi.size());
  while (!ansi.empty()) {
    size_t length = CharLength(from, ansi);
    std::u16string units = CodePageToWide(from, ansi.substr(0, length));
    char bytes[kMaxCodePageBytes];
    const char question = '?';
    int n = units.size() == 1 ? WideUnitToCodePage(to, units[0], bytes, &question) : 0;
    oem.append(static_cast<size_t>(n) == length ? std::string_view(bytes, n) : std::string(length, '?'));
    ansi.remove_prefix(length);
  }
  return oem;
}

bool IsCodePageLeadByte(CodePage codePage, unsigned char byte) {
  switch (codePage) {
    case 932:
      return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
      return byte >= 0x81 && byte <= 0xFE;
    case 1361:
      return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xDE) ||
             (byte >= 0xE0 && byte <= 0xF9);
    default:
      return false;
  }
}
