#include "filters/TableText.h"

#include <algorithm>
#include <vector>

#include "filters/ParagraphText.h"
#include "filters/SplitTextOverColumns.h"

namespace {

char Delimiter(int setting) {
  switch (setting) {
    case 1: return ',';
    case 2: return ' ';
    case 3: return ';';
    default: return '\t';
  }
}

// "None", the first choice of the setting, quotes too: a cell holding the delimiter stays readable.
std::pair<char, char> Qualifiers(int setting) {
  switch (setting) {
    case 2: return {'\'', '\''};
    case 3: return {'{', '}'};
    case 4: return {'[', ']'};
    case 5: return {'(', ')'};
    default: return {'"', '"'};
  }
}

class RowWriter {
 public:
  RowWriter(CMarkedText& target, const ASCIIExportPrefs& prefs)
      : target_(target),
        delimiter_(Delimiter(prefs.TableDelimiter)),
        qualifiers_(Qualifiers(prefs.TableQualifier)) {}

  // Writes the text, qualified when it holds the delimiter, and the delimiter after it.
  void WriteCell(const CMarkedText& text) {
    if (!text.IsEmpty()) {
      allEmpty_ = false;
      bool qualify = text.Contains(delimiter_);
      if (qualify) target_.AppendPlain(qualifiers_.first, 1);
      target_.Append(text);
      if (qualify) target_.AppendPlain(qualifiers_.second, 1);
    }
    target_.AppendPlain(delimiter_, 1);
  }

  // Drops the trailing delimiter, or every delimiter of a row without text.
  void EndRow(int columns) {
    target_.MoveBack(allEmpty_ ? static_cast<size_t>(columns) : 1);
    target_.AppendPlain("\r\n");
    allEmpty_ = true;
  }

 private:
  CMarkedText& target_;
  char delimiter_;
  std::pair<char, char> qualifiers_;
  bool allEmpty_ = true;
};

}  // namespace

void WriteTableText(CodePage codePage, const CContentTable& table, CMarkedText& target,
                    const ASCIIExportPrefs& prefs) {
  RowWriter row(target, prefs);
  const int columns = table.GetColumnCount();
  for (int r = 0; r < table.GetRowCount(); ++r) {
    int c = 0;
    while (c < columns) {
      const CContentTableCell* cell = table.PeekVisibleCell(r, c);
      CMarkedText text;
      if (cell == nullptr || cell->IsGridCell()) {
        if (cell != nullptr && !cell->Text.IsEmpty())
          WriteParagraphText(codePage, *cell, text, true, prefs);
        row.WriteCell(text);
        ++c;
        continue;
      }
      WriteParagraphText(codePage, *cell, text, true, prefs);
      // The cell fills columns c to its last: each gets one part and one delimiter, and c always
      // moves on.
      CellPosition last;
      cell->GetSpanEnd(last);
      const int lastColumn = std::clamp(last.Column, c, columns - 1);
      std::vector<int> widths;
      for (int k = c; k <= lastColumn; ++k) widths.push_back(table.GetMaxTextLength(k));
      for (const CMarkedText& part : SplitTextOverColumns(text, widths)) row.WriteCell(part);
      c = lastColumn + 1;
    }
    row.EndRow(c);
  }
}
