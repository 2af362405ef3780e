// A paragraph of content: its text with runs of formats, a list label, tab stops and the paragraph
// format. Runs lie in increasing Start order; a run ends where the next starts, the last at the end
// of the text.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/ContentElement.h"
#include "model/FontStyle.h"
#include "model/Phrase.h"
#include "model/WideString.h"

// Paragraph alignments, and the tab-stop alignments that share their first three values.
enum ContentAlignment {
  ALIGN_LEFT = 0,
  ALIGN_RIGHT = 1,
  ALIGN_CENTER = 2,
  ALIGN_JUSTIFY = 3,
  TAB_DECIMAL = 3
};

enum TabLeader { LEADER_NONE = 0, LEADER_DOT = 1, LEADER_HYPHEN = 2, LEADER_UNDERLINE = 3 };

enum RunFlags : std::uint32_t { RUN_FRACTION = 1, RUN_SUPERSCRIPT = 2, RUN_SUBSCRIPT = 4 };

struct ContentRun {
  int Start = 0;  // first unit of the run in the paragraph's Text
  float Size = 0;
  ColorRef TextColor = 0;
  ColorRef BackColor = kNoColor;
  std::uint32_t Flags = 0;
  float Scale = 1.0f;
  CFontStyle Style;
};

struct ContentTabStop {
  float Position;  // inches from the zone's left text edge
  int Alignment;
  int Leader;
};

// Receives one piece of text with its format; answers nonzero to go on.
using ContentRunCallback = int (*)(const WCHAR* text, int hasStyle, const CFontStyle* style,
                                   float size, std::uint32_t flags, ColorRef textColor,
                                   ColorRef backColor, float scale, void* user1, void* user2);

class CContentParagraph : public CContentElement {
 public:
  CContentParagraph() = default;
  CContentParagraph(const CContentParagraph&) = delete;
  CContentParagraph& operator=(const CContentParagraph&) = delete;

  int GetKind() const override { return CONTENT_PARAGRAPH; }

  CWideString& GetText() { return Text; }
  void SetLabel(const CWideString& text) { Label = text; }
  void GetLabel(CWideString& text) const { text = Label; }
  // A null style leaves the run's default style.
  void SetLabelRun(const CFontStyle* style, float size, ColorRef textColor, ColorRef backColor,
                   std::uint32_t flags, float scale);
  int GetLabelRun(const CFontStyle** style, float* size, ColorRef* textColor, ColorRef* backColor,
                  std::uint32_t* flags, float* scale) const;
  void SetSingleRun(const CFontStyle* style, float size, ColorRef textColor, ColorRef backColor,
                    std::uint32_t flags, float scale);

  void AddTabStop(float position, int alignment, int leader) {
    TabStops.push_back({position, alignment, leader});
  }
  int GetTabStopCount() const { return static_cast<int>(TabStops.size()); }
  int GetTabStop(int index, float* position, int* alignment, int* leader) const;

  void SetAlignment(int code) { Alignment = code; }
  int GetAlignment() const { return Alignment; }
  // The first line never starts left of the zone edge; negative left and right indents become 0.
  void SetIndents(float first, float left, float right);
  void GetIndents(float* first, float* left, float* right) const;
  // A line spacing of 0 or less becomes 1; spaces of 0 or less become 0.
  void SetSpacing(float lineSpacing, float before, float after);
  void GetSpacing(float* lineSpacing, float* before, float* after) const;
  void SetShading(ColorRef colour) { Shading = colour; }
  ColorRef GetShading() const { return Shading; }
  void SetCharsPerInch(int n) { CharsPerInch = n; }
  int GetCharsPerInch() const { return CharsPerInch; }

  void Clear();
  void CopyFrom(const CContentParagraph& other);
  // Joins other to the end of this paragraph, its runs shifted behind this text; takes other's
  // SpaceAfter and RunsOn and nothing else.
  void Append(const CContentParagraph& other, bool withBlank);
  void AppendWithBlank(const CContentParagraph& other) { Append(other, true); }
  // Reports the text piece by piece with its format: text before the first run unformatted, then
  // each run (its start clamped to the text). Without runs or text, one empty unformatted piece.
  void EnumRuns(ContentRunCallback callback, void* user1, void* user2) const;

  int IndentCharsPerInch = 0;
  bool RunsOn = false;
  bool ContinuesPrevious = false;
  CWideString Text;
  CWideString Label;
  int Alignment = ALIGN_LEFT;
  float FirstIndent = 0;
  float LeftIndent = 0;
  float RightIndent = 0;
  float LineSpacing = 1.0f;
  float SpaceBefore = 0;
  float SpaceAfter = 0;
  ColorRef Shading = kNoColor;
  std::unique_ptr<ContentRun> LabelRun;
  std::vector<std::unique_ptr<ContentRun>> Runs;
  std::vector<ContentTabStop> TabStops;
  int CharsPerInch = 0;
};
