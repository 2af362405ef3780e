#include "tests/reader/RecordedFragments.h"

#include "model/PageContainer.h"
#include "model/Phrase.h"
#include "reader/GlyphLayout.h"

std::vector<RecordedFragment> gRecordedFragments;

namespace {
int gNextId = 1;
}

void ResetRecordedFragments() {
  gRecordedFragments.clear();
  gNextId = 1;
}

void EmitTextFragment(const FixedRect& phraseBox, const FixedRect& fontBox, const std::uint16_t* text,
                      std::int32_t type, TextObjectInfo& info, CPageContainer* container) {
  std::u16string units;
  for (; *text != 0; ++text) units.push_back(static_cast<char16_t>(*text));
  // Like the phrase emission: nothing for an empty run or one without width.
  if (units.empty() || phraseBox.right <= phraseBox.left || phraseBox.top <= phraseBox.bottom) return;
  const int id = gNextId++;
  gRecordedFragments.push_back(RecordedFragment{phraseBox, fontBox, units, type, info.size, id});
  if (container == nullptr) return;
  const CFloatRect box(static_cast<float>(FixedToDouble(phraseBox.left)), static_cast<float>(FixedToDouble(phraseBox.top)),
                       static_cast<float>(FixedToDouble(phraseBox.right)),
                       static_cast<float>(FixedToDouble(phraseBox.bottom)));
  container->Phrases.AddTail(new CPhrase(1, 0, 0, kNoColor, reinterpret_cast<const WCHAR*>(units.c_str()), type, 0,
                                         nullptr, static_cast<float>(FixedToDouble(info.size)), box, id));
}
