/*
 * Converts the clipboard's text formats to UTF-8: Unicode text is read as little-endian UTF-16
 * units, ANSI and OEM text go through their code page to UTF-16, and every format ends in the same
 * UTF-16 to UTF-8 step.
 */
#include "platform/host/ClipboardText.h"

#include "platform/win/Clipboard.h"
#include "platform/win/CodePage.h"

namespace {

void AppendUtf8(std::string& out, char32_t code) {
  // One to four bytes by range; for example U+00E9 is below 0x800 and gives 0xC3 0xA9.
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A unit of a broken surrogate pair becomes U+FFFD.
std::string Utf8FromUtf16(const std::u16string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    const bool high = code >= 0xD800 && code < 0xDC00;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      // The pair is combined and ++i consumes the low unit; for example D83D DE00 gives 0x10000 +
      // (0x3D << 10) + 0x200 = U+1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (code >= 0xD800 && code < 0xE000) {
      code = 0xFFFD;
    }
    AppendUtf8(out, code);
  }
  return out;
}

std::u16string UnitsOf(const std::string& bytes) {
  std::u16string units;
  // Bytes pair low byte first; an odd last byte is dropped, and the first zero unit ends the text.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const char16_t unit =
        static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (unit == 0) break;
    units += unit;
  }
  return units;
}

// Data with no zero is kept whole, because find answers npos and substr then takes everything.
std::string UpToZero(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

}  // namespace

std::optional<std::string> ClipboardTextInUtf8(unsigned format) {
  if (format != kClipboardText && format != kClipboardOemText && format != kClipboardUnicodeText)
    return std::nullopt;
  const std::optional<std::string> bytes = ClipboardData(format);
  if (!bytes) return std::nullopt;
  if (format == kClipboardUnicodeText) return Utf8FromUtf16(UnitsOf(*bytes));
  const CodePage codePage = format == kClipboardText ? AnsiCodePage() : OemCodePage();
  return Utf8FromUtf16(CodePageToWide(codePage, UpToZero(*bytes)));
}
