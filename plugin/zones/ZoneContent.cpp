/*
 * Gathers the phrases a zone covers on its page, plus the rectangle and direction helpers the
 * highlight also uses. CollectContent empties elements and copies each phrase the zone mostly
 * covers. It then retypes short separator phrases, normalises them and, when asked to turn,
 * rotates every box upright. The zone owns the copies until ClearContent deletes them.
 */
#include "plugin/zones/ZoneContent.h"

#include <algorithm>
#include <memory>

#include "model/Items.h"
#include "model/PDFPage.h"
#include "model/Phrase.h"
#include "platform/hostapi/HostFrame.h"
#include "plugin/base/Messages.h"
#include "plugin/zones/ZoneAnnot.h"
#include "reader/PhraseNormalisation.h"

namespace {

// The copy is the list's once appended; a failed append drops it.
void AppendCopy(CItemList& list, const CPhrase& phrase) {
  auto copy = std::make_unique<CPhrase>(phrase);
  list.AddTail(copy.get());
  copy.release();
}

bool HasCjkFlag(std::uint32_t flags) { return (flags & PHRASE_CJK) != 0; }

}  // namespace

CFloatRect ZoneFloatRect(const CPDFAnnot& zone) {
  FixedRect rect{};
  zone.GetRect(&rect);
  // Rect is 16.16 fixed, so 4718592 divided by 65536 gives 72.0 points.
  return CFloatRect(rect.left / 65536.0f, rect.top / 65536.0f, rect.right / 65536.0f,
                    rect.bottom / 65536.0f);
}

int DominantAngle(const CItemList& phrases) {
  int counts[4] = {0, 0, 0, 0};
  for (const CPhrase* phrase : Items<const CPhrase>(phrases)) {
    // Rotations are folded into 0..359, so -90 counts as 270; angles off the quarter turns are not
    // counted.
    int a = RoundAngle(phrase->Rotation) % 360;
    if (a < 0) a += 360;
    if (a % 90 == 0) ++counts[a / 90];
  }
  const int most = *std::max_element(counts, counts + 4);
  if (most == 0) return 0;
  int angle = 0;
  for (int i = 0; i < 4; ++i)
    if (counts[i] == most) angle = i * 90;
  return angle;
}

void CZoneAnnot::ClearContent() {
  while (!elements.IsEmpty()) delete static_cast<CBaseObject*>(elements.RemoveHead());
}

// A failure empties the list: partial content must reach neither a caller nor the highlight's
// cache.
bool CZoneAnnot::CollectContent(bool turn) {
  // Old content is dropped first, so a new collection never mixes with it; a page with no content
  // leaves elements empty and still answers true.
  ClearContent();
  const std::optional<ErrorCode> error = RunGuarded([&] {
    if (GetPage() == nullptr) return;
    const CPageContainer* content = GetPage()->GetPageContent(true);
    if (content == nullptr) return;
    const CFloatRect zone = ZoneFloatRect(*this);
    for (const CPhrase* phrase : Items<const CPhrase>(content->Phrases)) {
      if (zone.CoversFraction(phrase->Box, kCoveredFraction)) AppendCopy(elements, *phrase);
    }
    // Taken from the raw copies, before retyping and normalisation change them.
    const int dominant = turn ? DominantAngle(elements) : 0;
    FixPhraseTypes();
    NormalizePhrases(elements);
    if (!turn) return;
    // A vertical zone whose dominant angle is 270 turns by -180; a horizontal one at 90 turns by
    // -90.
    const float angle =
        static_cast<float>((GetZoneKey(*this, kKeyVertical) > 0 ? 90 : 0) - dominant);
    for (CPhrase* phrase : Items<CPhrase>(elements)) {
      phrase->Box.RotateRect(angle);
      phrase->Rotation = 0;
    }
  });
  if (!error) return true;
  ClearContent();
  ReportZoneError(kSiteZoneCollect);
  return false;
}

void CZoneAnnot::FixPhraseTypes() {
  const ZoneTypeCode type = GetZoneKey(*this, kKeyZoneType);
  const bool text = type == ZONE_TEXT, textOrTable = text || type == ZONE_TABLE;
  std::uint32_t previousFlags = 0;
  for (CPhrase* phrase : Items<CPhrase>(elements)) {
    const int length = phrase->Text.GetLength();
    bool inheritsCjk = false;
    // A two-character space becomes text only in text zones; in text and table zones, dots under
    // four characters and dashes or underscores under three become text too.
    if (phrase->Type == TYPE_SPACE && text && length == 2) {
      phrase->Type = TYPE_TEXT;
      inheritsCjk = true;
    } else if (phrase->Type == TYPE_DOT && textOrTable && length < 4) {
      phrase->Type = TYPE_TEXT;
    } else if (phrase->Type == TYPE_DASH && textOrTable && length < 3) {
      phrase->Type = TYPE_TEXT;
    } else if (phrase->Type == TYPE_UNDERSCORE && textOrTable && length < 3) {
      phrase->Type = TYPE_TEXT;
      inheritsCjk = true;
    }
    // Spaces and underscores made text take the CJK flag of the phrase before them, read after
    // that phrase's own update; the first phrase never inherits it.
    if (inheritsCjk && HasCjkFlag(previousFlags)) phrase->Flags |= PHRASE_CJK;
    previousFlags = phrase->Flags;
  }
}
