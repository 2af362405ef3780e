/*
 * Measures and draws text on device contexts with a single FreeType face that fontconfig finds,
 * held by a stock font object created on first use. Text is converted from the ANSI code page to
 * code points. Each glyph is rendered as a one-bit bitmap whose set bits are painted one at a
 * time, clipped to the context's bitmap and a box. DrawFormattedText removes mnemonic ampersands,
 * splits lines at line feeds and can wrap at spaces, then either reports the extent or aligns and
 * writes each line. The colour and background-mode setters change context fields that WriteLine
 * reads.
 */
#include "platform/win/TextOutput.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/win/CodePage.h"
#include "platform/win/GdiObjects.h"

// Owns a FreeType library together with one face from it. The face is released before its library
// because it belongs to that library. Font objects share it through a shared_ptr.
struct TextFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FontFace description;
  int ascent = 0, descent = 0;
  ~TextFace() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

namespace {

constexpr int kGuiFontPixels = 11;

// A configuration of its own, destroyed after the match, so fontconfig keeps nothing for the
// process.
FontFace MatchSansSerif() {
  FontFace found;
  FcConfig* config = FcInitLoadConfigAndFonts();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcChar8* file = nullptr;
  // When no file is found, the result keeps an empty file name, and OpenFace then returns null.
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    found.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
    found.pixelSize = kGuiFontPixels;
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}

// Each step runs only if the one before it succeeded. On any failure the partly set up TextFace is
// dropped, and its destructor frees whatever was created.
std::shared_ptr<TextFace> OpenFace(const FontFace& description) {
  auto face = std::make_shared<TextFace>();
  if (description.file.empty() || FT_Init_FreeType(&face->library) != 0 ||
      FT_New_Face(face->library, description.file.c_str(), description.index, &face->face) != 0 ||
      FT_Set_Pixel_Sizes(face->face, 0, description.pixelSize) != 0) {
    return nullptr;
  }
  face->description = description;
  // Metrics are in 26.6 fixed point, and adding 63 before the shift rounds up to whole pixels. For
  // example, 640 gives 10 and 641 gives 11. The descender is negative, so it is negated first.
  face->ascent = static_cast<int>((face->face->size->metrics.ascender + 63) >> 6);
  face->descent = static_cast<int>((-face->face->size->metrics.descender + 63) >> 6);
  return face;
}

// Uses the selected font, or the default one when none is selected. The result is null when
// neither has a face.
TextFace* FaceOf(DeviceContext dc) {
  GdiHandle font = dc->font != nullptr ? dc->font : DefaultGuiFont();
  return font == nullptr ? nullptr : font->face.get();
}

// Surrogate pairs are combined into one code point, and an unpaired surrogate passes through as
// its own value. For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
std::u32string CodePoints(std::string_view ansi) {
  const std::u16string units = CodePageToWide(AnsiCodePage(), ansi);
  std::u32string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] < 0xE000) {
      out.push_back(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      out.push_back(unit);
    }
  }
  return out;
}

// Renders as one-bit monochrome. A character that fails to load is skipped by its callers.
bool LoadGlyph(TextFace& face, char32_t code) {
  return FT_Load_Char(face.face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0;
}

int Advance(TextFace& face, char32_t code) {
  // Adding 32 before the shift rounds the 26.6 advance to the nearest pixel, e.g. 416 (6.5 px)
  // gives 7. A glyph that fails to load adds 0.
  return LoadGlyph(face, code) ? static_cast<int>((face.face->glyph->advance.x + 32) >> 6) : 0;
}

int LineWidth(TextFace& face, std::string_view text) {
  int width = 0;
  for (char32_t code : CodePoints(text)) width += Advance(face, code);
  return width;
}

// Paints the glyph bitmap's set bits with its top-left at (x, y), within the clip and the box.
void PaintGlyph(DeviceContext dc, const FT_Bitmap& bitmap, int x, int y, const WindowRect& box) {
  const int width = dc->bitmap->bitmapWidth, height = dc->bitmap->bitmapHeight;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char* bits = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (unsigned column = 0; column < bitmap.width; ++column) {
      const int px = x + static_cast<int>(column), py = y + static_cast<int>(row);
      // Monochrome rows pack eight pixels per byte, most significant bit first. For example,
      // column 10 is bit 5 of byte 1.
      if (((bits[column / 8] >> (7 - column % 8)) & 1) == 0) continue;
      // Clips to the box and to the bitmap together, with the box's left and top clamped at 0.
      if (px < std::max(0, box.left) || py < std::max(0, box.top) ||
          px >= std::min(width, box.right) || py >= std::min(height, box.bottom)) {
        continue;
      }
      PaintPixel(dc, px, py, dc->textColor);
    }
  }
}

// Fills only the part of the cell that lies inside both the box and the bitmap.
void FillBackground(DeviceContext dc, const WindowRect& cell, const WindowRect& box) {
  const int left = std::max({cell.left, box.left, 0}), top = std::max({cell.top, box.top, 0});
  const int right = std::min({cell.right, box.right, dc->bitmap->bitmapWidth});
  const int bottom = std::min({cell.bottom, box.bottom, dc->bitmap->bitmapHeight});
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) PaintPixel(dc, x, y, dc->backColor);
}

void WriteLine(DeviceContext dc, TextFace& face, int x, int y, std::string_view text,
               const WindowRect& box) {
  // The background is filled before any glyph so that the glyphs land on top of it. The cell is as
  // wide as the line's advance and as tall as ascent plus descent.
  if (dc->backMode == kBackOpaque)
    FillBackground(dc, {x, y, x + LineWidth(face, text), y + face.ascent + face.descent}, box);
  int pen = x;
  for (char32_t code : CodePoints(text)) {
    if (!LoadGlyph(face, code)) continue;
    const FT_GlyphSlot glyph = face.face->glyph;
    // The baseline lies at y + ascent, and bitmap_top is measured upward from it, so it is
    // subtracted.
    PaintGlyph(dc, glyph->bitmap, pen + glyph->bitmap_left, y + face.ascent - glyph->bitmap_top,
               box);
    pen += static_cast<int>((glyph->advance.x + 32) >> 6);
  }
}

// "a&&b" becomes "a&b" and "&File" becomes "File"; a lone '&' at the end is also dropped.
std::string RemovePrefixes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out.push_back(text[i]);
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      out.push_back('&');
      ++i;
    }
  }
  return out;
}

// Breaks a paragraph at spaces so that each line fits the width; a word wider than it stays whole.
void WrapParagraph(TextFace& face, std::string_view paragraph, int width,
                   std::vector<std::string>& lines) {
  std::string line;
  std::size_t at = 0;
  // The loop runs while at is at most the size, so the word after the last space (or the whole
  // paragraph when it has no space) is handled too. find's npos is clamped to the size, and at =
  // size + 1 ends the loop.
  while (at <= paragraph.size()) {
    const std::size_t space = std::min(paragraph.find(' ', at), paragraph.size());
    const std::string_view word = paragraph.substr(at, space - at);
    const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
    // A word starts a new line only when the current line already holds something, so a single
    // over-wide word stays on a line of its own.
    if (!line.empty() && LineWidth(face, candidate) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
    at = space + 1;
  }
  // An empty paragraph still adds one empty line.
  lines.push_back(line);
}

std::vector<std::string> SplitLines(TextFace& face, std::string_view text, int width,
                                    unsigned format) {
  std::vector<std::string> lines;
  // In single-line mode the text is returned whole, line feeds included, and width is ignored.
  if ((format & kTextSingleLine) != 0) return {std::string(text)};
  std::size_t at = 0;
  while (true) {
    const std::size_t feed = text.find('\n', at);
    std::string_view paragraph = text.substr(at, feed == std::string_view::npos ? feed : feed - at);
    // A carriage return before a line feed is trimmed, so CRLF text splits cleanly. Text ending in
    // a line feed gives a final empty line.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    if ((format & kTextWordBreak) != 0) {
      WrapParagraph(face, paragraph, width, lines);
    } else {
      lines.emplace_back(paragraph);
    }
    if (feed == std::string_view::npos) return lines;
    at = feed + 1;
  }
}

}  // namespace

GdiHandle DefaultGuiFont() {
  // Runs once per process. A failed match caches null, so it is never retried, and the created
  // object is never freed.
  static GdiObject* font = [] {
    std::shared_ptr<TextFace> face = OpenFace(MatchSansSerif());
    if (face == nullptr) return static_cast<GdiObject*>(nullptr);
    auto* object = new GdiObject{GdiKind::kFont};
    object->stock = true;
    object->face = std::move(face);
    return object;
  }();
  return font;
}

FontFace DescribeFont(GdiHandle font) {
  if (font == nullptr || font->kind != GdiKind::kFont || font->face == nullptr) return {};
  return font->face->description;
}

ColorRef SetDCTextColor(DeviceContext dc, ColorRef color) {
  // Only the low 24 bits are kept; the top byte is cleared.
  return std::exchange(dc->textColor, color & 0xFFFFFF);
}

ColorRef SetDCBackColor(DeviceContext dc, ColorRef color) {
  return std::exchange(dc->backColor, color & 0xFFFFFF);
}

int SetDCBackMode(DeviceContext dc, int mode) { return std::exchange(dc->backMode, mode); }

TextExtent MeasureText(DeviceContext dc, std::string_view text) {
  TextFace* face = FaceOf(dc);
  // Without a face, both the width and the height are 0.
  if (face == nullptr) return {};
  return {LineWidth(*face, text), face->ascent + face->descent};
}

bool OutputText(DeviceContext dc, int x, int y, std::string_view text) {
  // Recorded before any check, so a call that draws nothing is logged too.
  RecordCall(dc, "TextOut", x, y, static_cast<int>(text.size()), 0);
  TextFace* face = FaceOf(dc);
  if (dc->bitmap == nullptr || face == nullptr) return false;
  WriteLine(dc, *face, x, y, text, {0, 0, dc->bitmap->bitmapWidth, dc->bitmap->bitmapHeight});
  return true;
}

int DrawFormattedText(DeviceContext dc, std::string_view text, WindowRect* rect, unsigned format) {
  // Recorded before any check, so a call that fails is logged too.
  RecordCall(dc, "DrawText", rect->left, rect->top, rect->right, rect->bottom, format);
  TextFace* face = FaceOf(dc);
  if (face == nullptr) return 0;
  const std::string shown =
      (format & kTextNoPrefix) != 0 ? std::string(text) : RemovePrefixes(text);
  // Wrapping uses the rectangle's width as given. Text in single-line mode is never wrapped.
  const std::vector<std::string> lines = SplitLines(*face, shown, rect->Width(), format);
  const int lineHeight = face->ascent + face->descent;
  const int height = lineHeight * static_cast<int>(lines.size());
  // Only right and bottom are rewritten, to the widest line and the total height. This works
  // without a bitmap because nothing is drawn.
  if ((format & kTextCalcRect) != 0) {
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, LineWidth(*face, line));
    rect->right = rect->left + widest, rect->bottom = rect->top + height;
    return height;
  }
  if (dc->bitmap == nullptr) return 0;
  int y = rect->top;
  // For example, a 30-pixel-high rectangle with 13-pixel lines starts 8 pixels down. kTextBottom
  // below sets y outright, so it wins when both flags are set.
  if ((format & kTextSingleLine) != 0 && (format & kTextVCenter) != 0)
    y += (rect->Height() - lineHeight) / 2;
  if ((format & kTextSingleLine) != 0 && (format & kTextBottom) != 0) y = rect->bottom - lineHeight;
  for (const std::string& line : lines) {
    const int free = rect->Width() - LineWidth(*face, line);
    const int x = rect->left + ((format & kTextRight) != 0    ? free
                                : (format & kTextCenter) != 0 ? free / 2
                                                              : 0);
    WriteLine(dc, *face, x, y, line, *rect);
    y += lineHeight;
  }
  return height;
}
