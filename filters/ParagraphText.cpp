/*
 * Lays out one paragraph as fixed-width text in a marked byte buffer. WriteParagraphText builds a
 * ParagraphLayout over the target. It writes the label, if any, against no stops and follows it
 * with a space. It then resets the layout to the paragraph's stops and feeds every run through
 * EnumRuns into WriteRun. Each run is converted to code-page bytes, rewritten for its fraction,
 * superscript or subscript flag, and split at TAB bytes. A TAB moves to the next stop, writing
 * leader characters for a left stop or opening a held-back field for a right stop, so FlushPending
 * must run after the last run.
 */
#include "filters/ParagraphText.h"

#include <cmath>
#include <string>
#include <vector>

#include "filters/CharSubstitutions.h"

namespace {

// At most this many stops are taken from a paragraph. Once this many TABs have advanced nextStop_,
// further TABs are dropped without output.
constexpr size_t kMaxTabStops = 256;

// The run's bytes, marked by the code page they were converted with (none for symbol codes).
CMarkedText ConvertRun(CodePage codePage, const WCHAR* text, const CFontStyle* style) {
  int mode = static_cast<int>(codePage);
  // A style without the script-code-page flag is converted as Western. With the flag set, only a
  // symbol or dingbat script replaces the document's code page; any other script code page is
  // ignored.
  if (style != nullptr) {
    if ((style->Flags & STYLE_SCRIPT_CODE_PAGE) == 0) {
      mode = kCodePageWestern;
    } else if (int script = style->GetScriptCodePage(mode);
               script == kToSymbolCodes || script == kToDingbatsCodes) {
      mode = script;
    }
  }
  const std::string bytes = ConvertRunText(text, mode);
  CMarkedText converted;
  converted.Append(
      bytes, mode == kToSymbolCodes || mode == kToDingbatsCodes ? 0 : static_cast<CodePage>(mode));
  return converted;
}

// Leading and trailing spaces are dropped; empty or all-space text gives an empty result.
CMarkedText Trimmed(const CMarkedText& text) {
  size_t first = 0;
  size_t end = text.GetSize();
  while (first < end && text[first] == ' ') ++first;
  while (end > first && text[end - 1] == ' ') --end;
  CMarkedText trimmed;
  trimmed.Append(text, first, end);
  return trimmed;
}

// Any other value, including no leader, pads with spaces.
char LeaderChar(int leader) {
  switch (leader) {
    case LEADER_DOT: return '.';
    case LEADER_HYPHEN: return '-';
    case LEADER_UNDERLINE: return '_';
    default: return ' ';
  }
}

// Opening and closing superscript bracket; 0 for none.
std::pair<char, char> SuperBrackets(int qualifier) {
  // Only qualifiers 1 to 3 give brackets.
  switch (qualifier) {
    case 1: return {'(', ')'};
    case 2: return {'[', ']'};
    case 3: return {'{', '}'};
    default: return {0, 0};
  }
}

// Tracks the output column and the next stop while runs are written into target_. After a
// right-aligned stop, text collects in pending_ until the next TAB or FlushPending, so its width
// is known before it is padded.
class ParagraphLayout {
 public:
  ParagraphLayout(CodePage codePage, CMarkedText& target, const ASCIIExportPrefs& prefs)
      : codePage_(codePage), target_(target), prefs_(prefs) {}

  // Starts the columns afresh with the paragraph's stops, or with none.
  void Reset(const CContentParagraph* paragraph) {
    stops_.clear();
    charsPerInch_ = 0;
    if (paragraph != nullptr) {
      size_t count = std::min(paragraph->TabStops.size(), kMaxTabStops);
      stops_.assign(paragraph->TabStops.begin(),
                    paragraph->TabStops.begin() + static_cast<long>(count));
      // With charsPerInch_ left at 0, every TAB to a listed stop fills 5 characters.
      charsPerInch_ = paragraph->CharsPerInch;
    }
    nextStop_ = 0;
    column_ = 0;
    fieldWidth_ = 0;
  }

  // A run without a style or without these flags passes unchanged. Otherwise its trimmed text is
  // used, with fraction taking precedence over superscript and superscript over subscript. A
  // subscript is only trimmed.
  void WriteRun(const WCHAR* text, const CFontStyle* style, std::uint32_t flags) {
    CMarkedText run = ConvertRun(codePage_, text, style);
    if (style == nullptr || (flags & (RUN_FRACTION | RUN_SUPERSCRIPT | RUN_SUBSCRIPT)) == 0)
      return Emit(run);
    CMarkedText trimmed = Trimmed(run);
    CMarkedText rewritten;
    if ((flags & RUN_FRACTION) != 0) {
      // Checks the target, not pending_, so inside a right-aligned field the space depends on what
      // precedes the field.
      if (!target_.EndsWithBlank()) rewritten.AppendPlain(" ");
      rewritten.Append(trimmed);
    } else if ((flags & RUN_SUPERSCRIPT) != 0) {
      // An empty or all-space superscript writes nothing at all.
      if (trimmed.IsEmpty()) return;
      if (prefs_.SpaceBeforeSuper != 0 && !target_.EndsWithBlank()) rewritten.AppendPlain(" ");
      auto [open, close] = SuperBrackets(prefs_.SuperQualifier);
      // A bracket already present at either end is not doubled: with qualifier 1, "2" becomes
      // "(2)" and "(2)" stays as it is.
      if (open != 0 && trimmed[0] != open) rewritten.AppendPlain(open, 1);
      rewritten.Append(trimmed);
      if (close != 0 && trimmed[trimmed.GetSize() - 1] != close) rewritten.AppendPlain(close, 1);
    } else {
      rewritten = trimmed;
    }
    Emit(rewritten);
  }

  // Writes the text held back for a right-aligned stop, padded in front up to the stop.
  void FlushPending() {
    if (fieldWidth_ == 0) return;
    // At least one leader is written even when the text fills or overflows the field. A width of 6
    // with 4 characters gives 2 leaders; with 8 characters it gives 1.
    int fill = std::max(1, fieldWidth_ - pendingLength_);
    target_.AppendPlain(LeaderChar(fieldLeader_), fill);
    target_.Append(pending_);
    column_ += fill + pendingLength_;
    fieldWidth_ = 0;
  }

 private:
  // Steps by CharLength so a trail byte of a double-byte character is never taken for a TAB. The
  // TAB byte itself is never written; Tab() stands in for it. Pieces are counted in characters for
  // column_.
  void Emit(const CMarkedText& text) {
    size_t position = 0;
    while (true) {
      size_t tab = position;
      while (tab < text.GetSize() && text[tab] != '\t') tab += text.CharLength(tab);
      int chars = text.CountChars(position, tab);
      if (fieldWidth_ > 0) {
        pending_.Append(text, position, tab);
        pendingLength_ += chars;
      } else {
        target_.Append(text, position, tab);
        column_ += chars;
      }
      // Text ending in a TAB calls Tab() and then loops once more over an empty piece.
      if (tab >= text.GetSize()) return;
      position = tab + 1;
      Tab();
    }
  }

  void Tab() {
    if (nextStop_ >= kMaxTabStops) return;
    // Closes any open right-aligned field first, so column_ includes it before the next fill is
    // computed.
    FlushPending();
    if (nextStop_ >= stops_.size()) {
      // A TAB of the source text beyond the paragraph's stops.
      target_.AppendPlain(" ");
      ++column_;
      ++nextStop_;
      return;
    }
    const ContentTabStop& stop = stops_[nextStop_++];
    int fill = 5;
    // The fill is the distance from column_ to ceil(charsPerInch_ × position). For example, 10 per
    // inch, position 1.25 and column 4 give ceil(12.5) − 4 = 9. Results below 1 become 1, and
    // kMaxTabFill caps large ones.
    if (charsPerInch_ != 0) {
      float wanted = std::ceil(static_cast<float>(charsPerInch_) * stop.Position) -
                     static_cast<float>(column_);
      fill = wanted >= kMaxTabFill ? kMaxTabFill : wanted >= 1 ? static_cast<int>(wanted) : 1;
    }
    // Any alignment other than left or right consumes the stop without writing or moving the
    // column.
    if (stop.Alignment == ALIGN_LEFT) {
      target_.AppendPlain(LeaderChar(stop.Leader), fill);
      column_ += fill;
    } else if (stop.Alignment == ALIGN_RIGHT) {
      // The fill becomes the field width; the text up to the next TAB or the end is held back and
      // padded in front by FlushPending.
      fieldWidth_ = fill;
      fieldLeader_ = stop.Leader;
      pending_ = CMarkedText();
      pendingLength_ = 0;
    }
  }

  const CodePage codePage_;
  CMarkedText& target_;
  const ASCIIExportPrefs& prefs_;
  std::vector<ContentTabStop> stops_;
  size_t nextStop_ = 0;
  int column_ = 0;
  int charsPerInch_ = 0;
  CMarkedText pending_;
  int pendingLength_ = 0;
  int fieldWidth_ = 0;  // 0: nothing pending
  int fieldLeader_ = LEADER_NONE;
};

// The EnumRuns callback ignores size, colours and scale, passes the style only when hasStyle is
// set, and answers 1.
int WriteRunPiece(const WCHAR* text, int hasStyle, const CFontStyle* style, float,
                  std::uint32_t flags, ColorRef, ColorRef, float, void* layout, void*) {
  static_cast<ParagraphLayout*>(layout)->WriteRun(text, hasStyle != 0 ? style : nullptr, flags);
  return 1;
}

}  // namespace

void WriteParagraphText(CodePage codePage, const CContentParagraph& paragraph, CMarkedText& target,
                        bool inTable, const ASCIIExportPrefs& prefs) {
  ParagraphLayout layout(codePage, target, prefs);
  if (!paragraph.Label.IsEmpty()) {
    // The label sits before the columns of the stops.
    layout.Reset(nullptr);
    const ContentRun* labelRun = paragraph.LabelRun.get();
    layout.WriteRun(paragraph.Label.GetString(), labelRun != nullptr ? &labelRun->Style : nullptr,
                    labelRun != nullptr ? labelRun->Flags : 0);
    layout.FlushPending();
    target.AppendPlain(" ");
  }
  // Reset sets column_ back to 0, so the label's width is not counted when the paragraph's stops
  // are measured.
  layout.Reset(&paragraph);
  paragraph.EnumRuns(WriteRunPiece, &layout, nullptr);
  layout.FlushPending();
  // A table cell gets no line end. Otherwise CR LF ends the paragraph, and a second CR LF stands
  // for any positive space after it.
  if (inTable) return;
  target.AppendPlain("\r\n");
  if (paragraph.SpaceAfter > 0) target.AppendPlain("\r\n");
}
