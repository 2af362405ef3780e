/*
 * Turns phrase formats into the runs of a content paragraph: RunFormatOf copies a phrase's format,
 * IsSameRunFormat compares every field, and a new run is started only when the format changes, or
 * before a TAB after raised, lowered or fraction text. Each new run goes into the paragraph's
 * owned list and starts at the current text length.
 */
#include "layout/ParagraphRuns.h"

#include <cstdint>
#include <memory>

namespace {

constexpr std::uint32_t kRaisedLoweredFraction = RUN_FRACTION | RUN_SUPERSCRIPT | RUN_SUBSCRIPT;

ContentRun* StartRun(CContentParagraph& c, const ContentRun& format) {
  c.Runs.push_back(std::make_unique<ContentRun>(format));
  c.Runs.back()->Start = c.Text.GetLength();
  return c.Runs.back().get();
}

}  // namespace

ContentRun RunFormatOf(const CPhrase& f) {
  ContentRun format;
  format.Size = f.Size;
  format.TextColor = f.TextColor;
  format.BackColor = f.BackColor;
  format.Flags = f.Flags;
  format.Scale = f.Scale;
  if (f.Style != nullptr) format.Style = *f.Style;
  return format;
}

bool IsSameRunFormat(const ContentRun& a, const ContentRun& b) {
  return a.Size == b.Size && a.Scale == b.Scale && a.TextColor == b.TextColor &&
         a.BackColor == b.BackColor && a.Flags == b.Flags && a.Style.IsEqual(b.Style);
}

ContentRun* ContinueRun(CContentParagraph& c, ContentRun* run, const CPhrase& f) {
  const ContentRun format = RunFormatOf(f);
  return run != nullptr && IsSameRunFormat(*run, format) ? run : StartRun(c, format);
}

ContentRun* PlainRunForTab(CContentParagraph& c, ContentRun* run) {
  // A missing or already plain run is answered as is, so no extra run is started.
  if (run == nullptr || (run->Flags & kRaisedLoweredFraction) == 0) return run;
  run = StartRun(c, *run);
  run->Flags &= ~kRaisedLoweredFraction;
  return run;
}
