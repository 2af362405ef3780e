// Paragraphs and their runs in RTF. Inside a table runs have no groups of their own, so a cell is
// "\pard\intbl", its runs each opening with "\plain", and "\cell".
#include <cstdio>
#include <string>
#include <string_view>

#include "filters/CharSubstitutions.h"
#include "filters/RTFParts.h"
#include "filters/RTFWriter.h"
#include "layout/CutToInt.h"
#include "platform/win/CodePage.h"

namespace {

// These are the Japanese, Simplified Chinese, Korean and Traditional Chinese code pages, whose
// text WriteEscaped writes wholly as hex escapes.
bool IsDoubleByteCodePage(int codePage) {
  return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

// Carries the values EnumRuns passes for one run, so the label and the body runs share one writing
// path.
struct RunFormat {
  const CFontStyle* style;  // null for an unformatted run
  float size;
  std::uint32_t flags;
  ColorRef textColor;
  ColorRef backColor;
  float scale;
};

// Writes one paragraph to stream_ under the export settings. tables_ supplies font and colour
// indexes, and an index of 0 writes no control word. inTable_ chooses the cell form, in which
// nothing is grouped.
class ParagraphWriter {
 public:
  ParagraphWriter(const RTFTables& tables, COutputStream& stream, const RTFExportPrefs& prefs,
                  bool inTable)
      : tables_(tables), stream_(stream), prefs_(prefs), inTable_(inTable) {}

  void Write(const CContentParagraph& paragraph);
  void WriteRun(const WCHAR* text, const RunFormat& format);

 private:
  void WriteParagraphFormat(const CContentParagraph& paragraph);
  void WriteTabStops(const CContentParagraph& paragraph);
  void WriteRunFormat(const RunFormat& format);
  int RunCodePage(const CFontStyle* style) const;
  void WriteEscaped(int codePage, std::string_view bytes);
  void WriteHex(unsigned char byte);

  const RTFTables& tables_;
  COutputStream& stream_;
  const RTFExportPrefs& prefs_;
  const bool inTable_;
};

// Passes every run value through, the style only when hasStyle is set; answers 1.
int WriteRunPiece(const WCHAR* text, int hasStyle, const CFontStyle* style, float size,
                  std::uint32_t flags, ColorRef textColor, ColorRef backColor, float scale,
                  void* writer, void*) {
  static_cast<ParagraphWriter*>(writer)->WriteRun(
      text, {hasStyle != 0 ? style : nullptr, size, flags, textColor, backColor, scale});
  return 1;
}

void ParagraphWriter::Write(const CContentParagraph& paragraph) {
  // Outside a table this opens the paragraph's group, which is closed by the final "}" of
  // "\par}}".
  stream_.Write(inTable_ ? "\\pard\\intbl" : "{\\pard");
  WriteParagraphFormat(paragraph);
  if (!paragraph.Label.IsEmpty()) {
    const ContentRun* label = paragraph.LabelRun.get();
    // An unformatted label writes no format words and is converted with the document's code page.
    WriteRun(paragraph.Label.GetString(),
             label != nullptr ? RunFormat{&label->Style, label->Size, label->Flags,
                                          label->TextColor, label->BackColor, label->Scale}
                              : RunFormat{nullptr, 0, 0, 0, kNoColor, 0});
    // The tab moves to the "\tx" stop at the left indent, which WriteParagraphFormat writes
    // whenever there is a label.
    stream_.Write("{\\plain\\tab }");
  }
  paragraph.EnumRuns(WriteRunPiece, this, nullptr);
  if (inTable_) {
    stream_.Write("\\cell");
  } else {
    stream_.MoveBack(1);  // the last run's closing brace: the paragraph mark takes its format
    stream_.Write("\\par}}");
  }
}

void ParagraphWriter::WriteParagraphFormat(const CContentParagraph& paragraph) {
  if ((prefs_.ParaFormat & kParaAlignment) != 0) {
    // Values outside the right-to-justify range write nothing.
    static const char* const kAlignments[] = {"", "\\qr", "\\qc", "\\qj"};
    if (paragraph.Alignment >= ALIGN_RIGHT && paragraph.Alignment <= ALIGN_JUSTIFY)
      stream_.Write(kAlignments[paragraph.Alignment]);
  }
  if ((prefs_.ParaFormat & kParaIndents) != 0) {
    // Zero indents and spacings are left out, and the rest are given in twips.
    if (paragraph.FirstIndent != 0) WriteNumber(stream_, "\\fi", Twips(paragraph.FirstIndent));
    if (paragraph.LeftIndent != 0) WriteNumber(stream_, "\\li", Twips(paragraph.LeftIndent));
    if (paragraph.RightIndent != 0) WriteNumber(stream_, "\\ri", Twips(paragraph.RightIndent));
  }
  if ((prefs_.ParaFormat & kParaSpacing) != 0) {
    if (paragraph.SpaceBefore != 0) WriteNumber(stream_, "\\sb", Twips(paragraph.SpaceBefore));
    if (paragraph.SpaceAfter != 0) WriteNumber(stream_, "\\sa", Twips(paragraph.SpaceAfter));
  }
  if ((prefs_.ParaFormat & kParaLineSpacing) != 0 && paragraph.LineSpacing != 1.0f) {
    // With "\slmult1", "\sl" is a multiple of 240; 1.5 gives CutToInt(360.5) = 360. Single spacing
    // writes nothing.
    WriteNumber(stream_, "\\sl", CutToInt(paragraph.LineSpacing * 240 + 0.5f));
    stream_.Write("\\slmult1");
  }
  if (!paragraph.Label.IsEmpty()) WriteNumber(stream_, "\\tx", Twips(paragraph.LeftIndent));
  WriteTabStops(paragraph);
  if ((prefs_.CharFormat & kCharColors) != 0 && paragraph.Shading != kNoColor) {
    // Shading is written only when its colour has a table entry.
    if (const int index = tables_.FindColor(paragraph.Shading))
      WriteNumber(stream_, "\\shading0\\cfpat0\\cbpat", index);
  }
}

void ParagraphWriter::WriteTabStops(const CContentParagraph& paragraph) {
  // Alignment 0 and leader 0 write no word. Values outside 0 to 3 are skipped as well, but the
  // stop's position is still written.
  static const char* const kAlignments[] = {"", "\\tqr", "\\tqc", "\\tqdec"};
  static const char* const kLeaders[] = {"", "\\tldot", "\\tlhyph", "\\tlul"};
  for (const ContentTabStop& stop : paragraph.TabStops) {
    if (stop.Alignment >= 0 && stop.Alignment <= 3) stream_.Write(kAlignments[stop.Alignment]);
    if (stop.Leader >= 0 && stop.Leader <= 3) stream_.Write(kLeaders[stop.Leader]);
    WriteNumber(stream_, "\\tx", Twips(stop.Position));
  }
}

void ParagraphWriter::WriteRun(const WCHAR* text, const RunFormat& format) {
  const int codePage = RunCodePage(format.style);
  const std::string bytes = ConvertRunText(text, codePage);
  // Each run resets character formatting with "\plain". Inside a table there is no group, so the
  // next run's "\plain" ends this one's format.
  stream_.Write(inTable_ ? "\\plain" : "{\\plain");
  if (format.style != nullptr) WriteRunFormat(format);
  stream_.Write(" ");
  const size_t slash = bytes.find('/');
  // A fraction is split at its first '/', with the part before as superscript and the rest as
  // subscript. For example, "3/4" becomes "\super 3\nosupersub /\sub 4".
  if (format.style != nullptr && (format.flags & RUN_FRACTION) != 0 && slash != std::string::npos) {
    stream_.Write("\\super ");
    WriteEscaped(codePage, std::string_view(bytes).substr(0, slash));
    stream_.Write("\\nosupersub /\\sub ");
    WriteEscaped(codePage, std::string_view(bytes).substr(slash + 1));
  } else {
    WriteEscaped(codePage, bytes);  // a fraction without '/' keeps its text
  }
  if (!inTable_) stream_.Write("}");
}

void ParagraphWriter::WriteRunFormat(const RunFormat& format) {
  const CFontStyle& style = *format.style;
  if ((prefs_.CharFormat & kCharBoldItalic) != 0) {
    if ((style.Flags & STYLE_BOLD) != 0) stream_.Write("\\b");
    if ((style.Flags & STYLE_ITALIC) != 0) stream_.Write("\\i");
  }
  if ((prefs_.CharFormat & kCharFont) != 0) {
    // A font without an entry writes no "\f", leaving the default "\f0".
    if (const int index = tables_.FindFont(style)) WriteNumber(stream_, "\\f", index);
  }
  if ((prefs_.CharFormat & kCharSize) != 0 && format.size > 0)
    WriteNumber(stream_, "\\fs", CutToInt(format.size * 2 + 0.5f));
  if ((prefs_.CharFormat & kCharSuperscript) != 0 && (format.flags & RUN_SUPERSCRIPT) != 0)
    stream_.Write("\\super");
  if ((prefs_.CharFormat & kCharSubscript) != 0 && (format.flags & RUN_SUBSCRIPT) != 0)
    stream_.Write("\\sub");
  if ((prefs_.CharFormat & kCharColors) != 0) {
    if (const int index = tables_.FindColor(format.textColor)) WriteNumber(stream_, "\\cf", index);
    // A background is written only when one is set and it has a table entry.
    if (format.backColor != kNoColor) {
      if (const int index = tables_.FindColor(format.backColor))
        WriteNumber(stream_, "\\chshdng0\\chcfpat0\\chcbpat", index);
    }
  }
  // The horizontal scale is written under any CharFormat setting; 0.9 gives 90.
  if (format.scale != 1.0f)
    WriteNumber(stream_, "\\charscalex", CutToInt(format.scale * 100 + 0.5f));
}

// The script's code page for a style converted with it, else 1252; the document's code page for an
// unformatted run or a code page the platform cannot convert.
int ParagraphWriter::RunCodePage(const CFontStyle* style) const {
  if (style == nullptr) return tables_.codePage;
  const int codePage = (style->Flags & STYLE_SCRIPT_CODE_PAGE) != 0
                           ? style->GetScriptCodePage(tables_.codePage)
                           : static_cast<int>(kCodePageWestern);
  // A code page the platform cannot use falls back to the document's.
  return IsUsableCodePage(codePage) ? codePage : tables_.codePage;
}

void ParagraphWriter::WriteEscaped(int codePage, std::string_view bytes) {
  // A TAB byte becomes "\tab" in every code page. A double-byte page hex-escapes every byte,
  // keeping each lead byte with its trail byte. A single-byte page hex-escapes control bytes and
  // bytes above 0x7F, and puts a backslash before a backslash or brace.
  const bool doubleByte = IsDoubleByteCodePage(codePage);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\t') {
      stream_.Write("\\tab ");
    } else if (doubleByte) {
      WriteHex(byte);
      // A lead byte at the very end of the text is written alone.
      if (IsCodePageLeadByte(static_cast<CodePage>(codePage), byte) && i + 1 < bytes.size())
        WriteHex(static_cast<unsigned char>(bytes[++i]));
    } else if (byte < 0x20 || byte > 0x7F) {
      WriteHex(byte);
    } else {
      if (byte == '\\' || byte == '{' || byte == '}') stream_.Write("\\");
      stream_.Write(&bytes[i], 1);
    }
  }
}

void ParagraphWriter::WriteHex(unsigned char byte) {
  char hex[5];
  std::snprintf(hex, sizeof hex, "\\'%02x", byte);
  // Writes only the four characters of "\'hh", not the terminating zero.
  stream_.Write(hex, 4);
}

}  // namespace

void WriteRTFParagraph(const RTFTables& tables, const CContentParagraph& paragraph,
                       COutputStream& stream, const RTFExportPrefs& prefs, bool inTable) {
  ParagraphWriter(tables, stream, prefs, inTable).Write(paragraph);
}
