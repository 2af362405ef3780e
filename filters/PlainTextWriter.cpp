/*
 * Renders one content element into a marked byte buffer and writes it to up to three streams.
 * WriteItem sends paragraphs and tables to their layouts and turns an image into the substitute
 * text. WriteElementText may first wrap that text to the export width. It then writes the same
 * bytes raw, converted to OEM, and widened to UTF-16LE.
 */
#include "filters/PlainTextWriter.h"

#include <cstring>
#include <string>

#include "filters/MarkedText.h"
#include "filters/ParagraphText.h"
#include "filters/TableText.h"
#include "filters/WrapText.h"
#include "layout/ContentTable.h"

namespace {

void WriteItem(CodePage codePage, const CContentElement& item, CMarkedText& target,
               const ASCIIExportPrefs& prefs) {
  // Kinds other than these three write nothing.
  switch (item.GetKind()) {
    case CONTENT_PARAGRAPH:
      WriteParagraphText(codePage, static_cast<const CContentParagraph&>(item), target, false,
                         prefs);
      break;
    case CONTENT_TABLE:
      WriteTableText(codePage, static_cast<const CContentTable&>(item), target, prefs);
      break;
    case CONTENT_IMAGE:
      // An image writes the substitute text and CR LF only when Images is 1; any other setting
      // drops it.
      if (prefs.Images == 1) {
        target.AppendPlain(std::string_view(
            prefs.ImageSubText, strnlen(prefs.ImageSubText, sizeof prefs.ImageSubText)));
        target.AppendPlain("\r\n");
      }
      break;
  }
}

// The OEM bytes of ANSI text. Under 1252 the broken bar and o-slash keep their look, and the bullet
// that arrives as the DOS control 0x07 becomes the middle dot.
std::string ToOem(CodePage codePage, const std::string& ansi) {
  std::string oem = AnsiToOem(ansi);
  if (codePage == kCodePageWestern) {
    // Bytes are patched at the same index in both strings, so the pass stops at the shorter one.
    for (size_t i = 0; i < ansi.size() && i < oem.size(); ++i) {
      if (ansi[i] == '\xA6') {
        oem[i] = '\x7C';
      } else if (ansi[i] == '\xF8') {
        oem[i] = '\xED';
      }
    }
    for (char& byte : oem) {
      if (byte == '\x07') byte = '\xF9';
    }
  }
  // The result ends at the first zero byte, if there is one.
  return oem.substr(0, oem.find('\0'));
}

void AppendUtf16(COutputStream& stream, const std::u16string& units) {
  std::string bytes;
  for (char16_t unit : units) {
    // Low byte first, giving little-endian order for each unit.
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  stream.Write(bytes);
}

}  // namespace

void WriteElementText(CodePage codePage, const CContentElement* item, COutputStream* ansi,
                      COutputStream* oem, COutputStream* unicode, const ASCIIExportPrefs& prefs) {
  if (item == nullptr || (ansi == nullptr && oem == nullptr && unicode == nullptr)) return;
  CMarkedText text;
  // Tables are never wrapped, and a width of 0 or 1 turns wrapping off.
  if (prefs.Wrap != 0 && prefs.WrapWidth > 1 && item->GetKind() != CONTENT_TABLE) {
    CMarkedText unwrapped;
    WriteItem(codePage, *item, unwrapped, prefs);
    WrapTextToWidth(unwrapped, text, prefs.WrapWidth);
  } else {
    WriteItem(codePage, *item, text, prefs);
  }
  const std::string& bytes = text.GetBytes();
  if (ansi != nullptr) ansi->Write(bytes);
  if (oem != nullptr) oem->Write(ToOem(codePage, bytes));
  if (unicode != nullptr) AppendUtf16(*unicode, CodePageToWide(codePage, bytes));
}
