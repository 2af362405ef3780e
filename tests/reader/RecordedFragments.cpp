/*
 * Turns each phrase of a page container, in list order, into a RecordedFragment, so tests can
 * compare plain values. Box and size become 16.16 fixed values, and the text is copied up to its
 * terminator.
 */
#include "tests/reader/RecordedFragments.h"

#include <cmath>

#include "model/PageContainer.h"
#include "model/Phrase.h"

std::vector<RecordedFragment> RecordFragments(const CPageContainer& container) {
  std::vector<RecordedFragment> out;
  // Rounds to the nearest 1/65536: 1.5 gives 98304.
  auto fixed = [](float v) { return static_cast<Fixed>(std::lround(v * 65536.0)); };
  for (ItemPosition at = container.Phrases.GetHeadPosition(); at != nullptr;) {
    const auto* p = static_cast<const CPhrase*>(container.Phrases.GetNext(at));
    const FixedRect box{fixed(p->Box.left), fixed(p->Box.top), fixed(p->Box.right),
                        fixed(p->Box.bottom)};
    const std::u16string text(reinterpret_cast<const char16_t*>(p->Text.GetString()));
    // The CJK flag overrides the phrase's own type with -1.
    const std::int32_t type = (p->Flags & PHRASE_CJK) != 0 ? -1 : p->Type;
    out.push_back(
        RecordedFragment{box, text, type, fixed(p->Size), p->Id, p->Mark, p->Style->BottomInset});
  }
  return out;
}
