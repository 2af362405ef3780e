// Content paragraphs written out as text, one field group a line, so that a test compares a
// builder's whole output at once and a failure shows what differs:
//   paragraph align=<a> spacing=<line>,<before>,<after> indents=<first>,<left>,<right> shading=<c>
//             continues=<0|1> runs-on=<0|1>
//   label "<label>" <format>          (only with a label)
//   text "<text>"                     (TAB as \t, other units outside ASCII as \uXXXX)
//   run <start> <format>              (one per run)
//   tab <position> <alignment> <leader>
// A format is size=<s> flags=<f> colours=<text>,<back> scale=<s> font=<PDF name>; numbers are
// written with four significant digits, colours as six hexadecimal digits or "none".
#pragma once

#include <cstdio>
#include <string>

#include "layout/ContentParagraph.h"
#include "model/Items.h"
#include "tests/support/ValuePrinters.h"

namespace paragraph_dump {

inline std::string Number(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4g", static_cast<double>(value));
  return buffer;
}

inline std::string Colour(ColorRef colour) {
  if (colour == kNoColor) return "none";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%06X", static_cast<unsigned>(colour));
  return buffer;
}

inline std::string Format(const ContentRun& run) {
  return "size=" + Number(run.Size) + " flags=" + std::to_string(run.Flags) +
         " colours=" + Colour(run.TextColor) + "," + Colour(run.BackColor) +
         " scale=" + Number(run.Scale) + " font=" + run.Style.PdfName.GetNarrowString();
}

inline std::string Paragraph(const CContentParagraph& p) {
  static const char* const kAlignments[] = {"left", "right", "center", "justify"};
  static const char* const kLeaders[] = {"none", "dot", "hyphen", "underline"};
  const auto name = [](const char* const* names, int value) {
    return value >= 0 && value <= 3 ? std::string(names[value]) : std::to_string(value);
  };
  std::string out = "paragraph align=" + name(kAlignments, p.Alignment) +
                    " spacing=" + Number(p.LineSpacing) + "," + Number(p.SpaceBefore) + "," +
                    Number(p.SpaceAfter) + " indents=" + Number(p.FirstIndent) + "," +
                    Number(p.LeftIndent) + "," + Number(p.RightIndent) +
                    " shading=" + Colour(p.Shading) +
                    " continues=" + std::to_string(p.ContinuesPrevious) +
                    " runs-on=" + std::to_string(p.RunsOn) + "\n";
  if (p.LabelRun || !p.Label.IsEmpty()) {
    out += "  label " + QuotedUnits(p.Label) + (p.LabelRun ? " " + Format(*p.LabelRun) : "") + "\n";
  }
  out += "  text " + QuotedUnits(p.Text) + "\n";
  for (const auto& run : p.Runs)
    out += "  run " + std::to_string(run->Start) + " " + Format(*run) + "\n";
  for (const ContentTabStop& tab : p.TabStops) {
    static const char* const kTabAlignments[] = {"left", "right", "center", "decimal"};
    out += "  tab " + Number(tab.Position) + " " + name(kTabAlignments, tab.Alignment) + " " +
           name(kLeaders, tab.Leader) + "\n";
  }
  return out;
}

}  // namespace paragraph_dump

// Every item of an output list; a null entry (between zones) as "separator", other items by kind.
inline std::string DumpParagraphs(const CItemList& output) {
  std::string out;
  for (const CContentElement* item : Items<const CContentElement>(output)) {
    if (item == nullptr) {
      out += "separator\n";
    } else if (item->GetKind() == CONTENT_PARAGRAPH) {
      out += paragraph_dump::Paragraph(*static_cast<const CContentParagraph*>(item));
    } else {
      out += "item kind=" + std::to_string(item->GetKind()) + "\n";
    }
  }
  return out;
}
