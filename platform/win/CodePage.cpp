/*
 * Converts between UTF-16 code units and Windows code pages through iconv. Each character is
 * converted one at a time, and the result is cached per code page and direction. ConverterCache
 * opens one iconv descriptor per code page and direction and keeps it for the whole process. It
 * also keeps a failed open as a null entry, so iconv_open runs only once per pair. Each Converter
 * memoizes answers keyed by the one or two input units. For a unit iconv refuses,
 * WideUnitToCodePage falls back to a best-fit table and then to a default byte, and CodePageToWide
 * to a default unit. AnsiToOem builds on both and keeps the byte length of its input.
 */
#include "platform/win/CodePage.h"

#include <iconv.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/win/CodePageBestFit.h"

namespace {

std::string IconvName(CodePage codePage) {
  switch (codePage) {
    // Most code pages become "CP" plus the number, for example 1252 gives "CP1252". A number below
    // 100 gets no name, so it has no converter.
    case 1361: return "JOHAB";
    case 10000: return "MACINTOSH";
    default: return codePage >= 100 ? "CP" + std::to_string(codePage) : std::string();
  }
}

// Converts the whole input or nothing; answers the bytes written, or -1 when iconv refused.
long Convert(iconv_t cd, const char* in, size_t inSize, char* out, size_t outSize) {
  // Resetting the shift state first keeps a stateful encoding from carrying state over from an
  // earlier conversion.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* inPtr = const_cast<char*>(in);
  char* outPtr = out;
  size_t outLeft = outSize;
  if (iconv(cd, &inPtr, &inSize, &outPtr, &outLeft) == static_cast<size_t>(-1)) return -1;
  return static_cast<long>(outSize - outLeft);
}

// One open conversion descriptor with the answers it gave, by the one or two units or bytes
// converted: text converts a character at a time, and iconv costs far more than a look-up.
class Converter {
 public:
  explicit Converter(iconv_t cd) : cd_(cd) {}
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // As Convert; key is the input read as one number, in is at most two bytes long.
  long Get(unsigned key, const char* in, size_t inSize, char* out, size_t outSize) {
    // A lazy two-level table covers 16-bit keys: the high byte picks one of 256 blocks, allocated
    // on first use, and the low byte picks the answer in it.
    auto& block = blocks_[key >> 8];
    if (block == nullptr) block = std::make_unique<Block>();
    Answer& answer = (*block)[key & 0xFF];
    if (answer.size == kUnknown) {
      const long n = Convert(cd_, in, inSize, out, outSize);
      // An answer longer than the 7 cached bytes is returned without being stored, so it is
      // converted again each time.
      if (n > static_cast<long>(sizeof answer.bytes)) return n;
      // A refusal (-1) is stored as well, so a unit iconv refused is not tried again.
      answer.size = static_cast<signed char>(n);
      if (n > 0) std::memcpy(answer.bytes, out, n);
      return n;
    }
    if (answer.size > 0) std::memcpy(out, answer.bytes, answer.size);
    return answer.size;
  }

 private:
  static constexpr signed char kUnknown = -2;
  struct Answer {
    signed char size = kUnknown;  // or Convert's answer
    char bytes[7];
  };
  using Block = std::array<Answer, 256>;

  iconv_t cd_;
  std::array<std::unique_ptr<Block>, 256> blocks_;
};

// One converter per direction and code page, kept for the life of the process.
class ConverterCache {
 public:
  // Null when iconv does not know the code page.
  Converter* Get(CodePage codePage, bool toCodePage) {
    const std::pair key(codePage, toCodePage);
    // Text converts a unit at a time, mostly to one code page.
    if (last_ != converters_.end() && last_->first == key) return last_->second.get();
    auto [it, added] = converters_.try_emplace(key);
    last_ = it;
    if (added) {
      const std::string name = IconvName(codePage);
      iconv_t cd = reinterpret_cast<iconv_t>(-1);
      if (!name.empty())
        cd = toCodePage ? iconv_open(name.c_str(), "UTF-16LE")
                        : iconv_open("UTF-16LE", name.c_str());
      // When iconv_open fails, the entry just added stays null. Later calls for the same pair then
      // answer null at once.
      if (cd != reinterpret_cast<iconv_t>(-1)) it->second = std::make_unique<Converter>(cd);
    }
    return it->second.get();
  }

 private:
  std::map<std::pair<CodePage, bool>, std::unique_ptr<Converter>> converters_;
  decltype(converters_)::iterator last_ = converters_.end();
};

ConverterCache& Converters() {
  static ConverterCache cache;
  return cache;
}

// Japanese text gets its own replacement unit, and every other code page gets '?'.
WCHAR DefaultUnit(CodePage codePage) { return codePage == kCodePageJapanese ? 0x30FB : u'?'; }

// Length of the character starting at bytes[0]: 2 for a lead byte followed by a byte, else 1.
size_t CharLength(CodePage codePage, std::string_view bytes) {
  // A lead byte that is the last byte of the input has no trail byte, so it counts as a one-byte
  // character.
  return bytes.size() >= 2 && IsCodePageLeadByte(codePage, static_cast<unsigned char>(bytes[0]))
             ? 2
             : 1;
}

}  // namespace

CodePage AnsiCodePage() {
  const char* setting = std::getenv("VESK_ACP");
  // An unset or empty setting gives Western.
  if (setting == nullptr || *setting == '\0') return kCodePageWestern;
  char* end = nullptr;
  unsigned long value = std::strtoul(setting, &end, 10);
  // The whole string must be a decimal number naming a code page that converts both ways. "932"
  // gives 932 only when iconv knows CP932, and "932x" gives Western.
  return *end == '\0' && IsInstalledCodePage(static_cast<CodePage>(value))
             ? static_cast<CodePage>(value)
             : kCodePageWestern;
}

CodePage OemCodePage() {
  // Japanese keeps Japanese as its OEM code page, and every other ANSI code page maps to the US
  // OEM one.
  return AnsiCodePage() == kCodePageJapanese ? kCodePageJapanese : kCodePageUsOem;
}

bool IsInstalledCodePage(CodePage codePage) {
  // The check opens both directions, and both answers stay cached for later conversions.
  return Converters().Get(codePage, true) != nullptr &&
         Converters().Get(codePage, false) != nullptr;
}

int WideUnitToCodePage(CodePage codePage, WCHAR unit, char* out, const char* defaultByte) {
  Converter* converter = Converters().Get(codePage, true);
  if (converter == nullptr) return 0;
  // The unit is split into bytes low byte first, to match the UTF-16LE input the descriptor was
  // opened with.
  const char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  long n = converter->Get(unit, in, sizeof in, out, kMaxCodePageBytes);
  if (n > 0) return static_cast<int>(n);
  std::string_view fit = BestFitBytes(codePage, unit);
  if (!fit.empty()) {
    fit.copy(out, fit.size());
    return static_cast<int>(fit.size());
  }
  // This last fallback always writes one byte, so the answer is 0 only when there is no converter.
  out[0] = defaultByte != nullptr ? *defaultByte : '?';
  return 1;
}

std::u16string CodePageToWide(CodePage codePage, std::string_view bytes) {
  Converter* converter = Converters().Get(codePage, false);
  std::u16string text;
  if (converter == nullptr) return text;
  while (!bytes.empty()) {
    size_t length = CharLength(codePage, bytes);
    char units[8];
    const auto* first = reinterpret_cast<const unsigned char*>(bytes.data());
    // A two-byte key always starts with a lead byte of at least 0x81, so it lies above every
    // one-byte key and the two never share a cache entry.
    const unsigned key = length == 2 ? first[0] << 8 | first[1] : first[0];
    long n = converter->Get(key, bytes.data(), length, units, sizeof units);
    if (n >= 2) {
      // Every complete little-endian pair of output bytes becomes one code unit, so a character
      // may give more than one unit.
      for (long i = 0; i + 1 < n; i += 2) {
        text += static_cast<WCHAR>(static_cast<unsigned char>(units[i]) |
                                   static_cast<unsigned char>(units[i + 1]) << 8);
      }
    } else if (codePage == kCodePageWestern && length == 1) {
      // In Western a byte iconv refuses is kept as the code unit of the same value.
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
    // Only a character that gives exactly one wide unit is converted. For one that gives none or
    // several, n stays 0.
    int n = units.size() == 1 ? WideUnitToCodePage(to, units[0], bytes, &question) : 0;
    oem.append(static_cast<size_t>(n) == length ? std::string_view(bytes, n)
                                                : std::string(length, '?'));
    ansi.remove_prefix(length);
  }
  return oem;
}

bool IsCodePageLeadByte(CodePage codePage, unsigned char byte) {
  switch (codePage) {
    case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950: return byte >= 0x81 && byte <= 0xFE;
    case 1361:
      return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xDE) ||
             (byte >= 0xE0 && byte <= 0xF9);
    // A code page not listed has no lead bytes, so every one of its characters is one byte.
    default: return false;
  }
}
