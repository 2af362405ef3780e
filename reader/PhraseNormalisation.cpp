/*
 * Rewrites a list of owned phrases in three passes in a fixed order. Word pieces are joined first,
 * so fraction parts are whole. Fractions are made next and flagged PHRASE_FRACTION, a flag the
 * raised-script test rejects on either side. Geometry tests compare boxes turned back by the
 * rotation, so one horizontal test serves every angle.
 */
#include "reader/PhraseNormalisation.h"

#include <algorithm>

namespace {

bool SameRotation(const CPhrase& a, const CPhrase& b) {
  return RoundAngle(a.Rotation) == RoundAngle(b.Rotation);
}

// Boxes turned by minus the first phrase's rotation; copies, so that the phrases keep their boxes
// at any angle. A phrase's box is normal, so turning it by 0 could change no more than the sign of
// a zero, which the callers' comparisons do not see.
CFloatRect Turned(const CPhrase& p, float rotation) {
  CFloatRect box = p.Box;
  if (rotation != 0) box.RotateRect(-rotation);
  return box;
}

bool IsSlash(WCHAR u) { return u == 0x002F || u == 0x2044 || u == 0x2215 || u == 0xFF0F; }

void DeleteAt(CItemList& phrases, ItemPosition at) {
  // The list owns its phrases, so the phrase is freed before its node goes.
  delete static_cast<CPhrase*>(phrases.GetAt(at));
  phrases.RemoveAt(at);
}

// a keeps absorbing the pieces that follow it; scanning resumes at the first phrase that did not
// join.
void JoinWordPieces(CItemList& phrases) {
  for (ItemPosition at = phrases.GetHeadPosition(); at != nullptr;) {
    auto* a = static_cast<CPhrase*>(phrases.GetAt(at));
    ItemPosition next = at;
    phrases.GetNext(next);
    while (next != nullptr && IsWordPiece(a, static_cast<CPhrase*>(phrases.GetAt(next)))) {
      const auto* b = static_cast<CPhrase*>(phrases.GetAt(next));
      a->Text += b->Text;
      ExtendBox(*a, *b);
      ItemPosition gone = next;
      phrases.GetNext(next);
      DeleteAt(phrases, gone);
    }
    at = next;
  }
}

// Along the line the box runs from numerator to denominator. Across it, the lesser top and greater
// bottom are kept at 0 and 180, and the greater left and lesser right at 90 and 270. Other angles
// keep the slash's box.
void FractionBox(CPhrase& s, const CPhrase& p, const CPhrase& n) {
  CFloatRect& b = s.Box;
  switch (RoundAngle(s.Rotation)) {
    case 0:
      b.SetRect(p.Box.left, std::min(b.top, p.Box.top), n.Box.right,
                std::max(b.bottom, n.Box.bottom));
      break;
    case 90:
      b.SetRect(std::max(b.left, p.Box.left), n.Box.top, std::min(b.right, n.Box.right),
                p.Box.bottom);
      break;
    case 180:
      b.SetRect(n.Box.left, std::min(b.top, n.Box.top), p.Box.right,
                std::max(b.bottom, p.Box.bottom));
      break;
    case 270:
      b.SetRect(std::max(b.left, n.Box.left), p.Box.top, std::min(b.right, p.Box.right),
                n.Box.bottom);
      break;
    default: break;
  }
}

CPhrase* PhraseAt(ItemPosition at) {
  return at == nullptr ? nullptr : static_cast<CPhrase*>(at->element);
}

void JoinFractions(CItemList& phrases) {
  for (ItemPosition at = phrases.GetHeadPosition(); at != nullptr; at = at->next) {
    CPhrase* s = PhraseAt(at);
    CPhrase* p = PhraseAt(at->prev);
    CPhrase* n = PhraseAt(at->next);
    if (!IsFraction(s, p, n)) continue;
    // Each slash kind becomes U+002F, so 1, U+2044, 2 gives 1/2.
    CWideString text = p->Text;
    text += static_cast<WCHAR>(0x002F);
    text += n->Text;
    s->Text = text;
    FractionBox(*s, *p, *n);
    s->Style = p->Style;
    s->Size = p->Size;
    s->Flags |= PHRASE_FRACTION;
    // at->prev and at->next are read again after the deletions, so the loop below and the for step
    // see the fraction's outer neighbours as the list now links them.
    DeleteAt(phrases, at->prev);
    DeleteAt(phrases, at->next);
    // The first neighbour that overlaps vertically lends its style, top and bottom, so the
    // fraction sits in that line.
    for (CPhrase* neighbour : {PhraseAt(at->prev), PhraseAt(at->next)}) {
      if (neighbour == nullptr || !s->Box.OverlapsVertically(neighbour->Box)) continue;
      s->Style = neighbour->Style;
      s->Box.top = neighbour->Box.top;
      s->Box.bottom = neighbour->Box.bottom;
      break;
    }
  }
}

void AttachRaisedScripts(CItemList& phrases) {
  for (ItemPosition at = phrases.GetHeadPosition(); at != nullptr; at = at->next) {
    CPhrase* s = PhraseAt(at);
    const CPhrase* base = nullptr;
    // The phrase before is tried as base first (side 2), then the one after.
    if (IsRaisedScript(s, PhraseAt(at->prev), 2)) base = PhraseAt(at->prev);
    else if (IsRaisedScript(s, PhraseAt(at->next), 1)) base = PhraseAt(at->next);
    if (base == nullptr) continue;
    const int angle = RoundAngle(s->Rotation);
    // Across the line the script takes the base's extent; other angles keep the box but still get
    // the flag and the size.
    if (angle == 0 || angle == 180) {
      s->Box.top = base->Box.top;
      s->Box.bottom = base->Box.bottom;
    } else if (angle == 90 || angle == 270) {
      s->Box.left = base->Box.left;
      s->Box.right = base->Box.right;
    }
    s->Flags |= PHRASE_SUPERSCRIPT;
    s->Size = base->Size;
  }
}

}  // namespace

// Truncates toward zero, so for r of at least -0.5 it rounds to nearest: 89.6 gives 90.
int RoundAngle(float r) { return static_cast<int>(r + 0.5f); }

int JoinAngle(const CPhrase& a) {
  // Vertical text adds 270: rotation 0 gives 270 (bottom), and rotation 90 gives 0 (right).
  int angle = (RoundAngle(a.Rotation) + ((a.Flags & PHRASE_VERTICAL) != 0 ? 270 : 0)) % 360;
  return angle < 0 ? angle + 360 : angle;
}

void ExtendBox(CPhrase& a, const CPhrase& b) {
  switch (JoinAngle(a)) {
    case 0: a.Box.right = b.Box.right; break;
    case 90: a.Box.top = b.Box.top; break;
    case 180: a.Box.left = b.Box.left; break;
    case 270: a.Box.bottom = b.Box.bottom; break;
    default: break;
  }
}

bool IsWordPiece(const CPhrase* a, const CPhrase* b) {
  if (a == nullptr || b == nullptr || !SameRotation(*a, *b) || a->Style != b->Style ||
      a->Size != b->Size || a->TextColor != b->TextColor || a->BackColor != b->BackColor ||
      a->Scale != b->Scale) {
    return false;
  }
  // Flags must match apart from PHRASE_CJK; b is either text with a's CJK flag or a one-character
  // space.
  if ((a->Flags & ~PHRASE_CJK) != (b->Flags & ~PHRASE_CJK) || a->Type != TYPE_TEXT) return false;
  if (b->Type == TYPE_TEXT) {
    if ((a->Flags & PHRASE_CJK) != (b->Flags & PHRASE_CJK)) return false;
  } else if (b->Type != TYPE_SPACE || b->Text.GetLength() != 1) {
    return false;
  }
  const bool vertical = (a->Flags & PHRASE_VERTICAL) != 0;
  const bool composite = a->Style != nullptr && a->Style->Kind == FONT_TYPE0;
  const float unit = a->Style != nullptr ? a->Style->WidthUnit : 0;
  // The gap limit is a quarter of the scaled width unit, half for Type0, or the size itself for
  // vertical text. Unit 1 and size 12 give 3, so a gap of 2 joins and a gap of 3 does not.
  const float base = vertical ? a->Size : unit * a->Size;
  const float limit = composite ? base * 0.5f : base * 0.25f;
  const CFloatRect ra = Turned(*a, a->Rotation);
  const CFloatRect rb = Turned(*b, a->Rotation);
  if (vertical) return ra.left == rb.left && rb.top < ra.top && ra.bottom - rb.top < limit;
  return ra.bottom == rb.bottom && rb.left > ra.left && rb.left - ra.right < limit;
}

bool IsFraction(const CPhrase* s, const CPhrase* prev, const CPhrase* next) {
  if (s == nullptr || prev == nullptr || next == nullptr) return false;
  for (const CPhrase* p : {s, prev, next}) {
    if ((p->Flags & (PHRASE_VERTICAL | PHRASE_CJK)) != 0 || p->Type != TYPE_TEXT ||
        !SameRotation(*p, *s))
      return false;
  }
  if (s->Text.GetLength() != 1 || !IsSlash(s->Text[0])) return false;
  const CFloatRect rs = Turned(*s, s->Rotation);
  const CFloatRect rp = Turned(*prev, s->Rotation);
  const CFloatRect rn = Turned(*next, s->Rotation);
  // Both gaps must be under the slash's scaled width unit, and the numerator's bottom and
  // denominator's top must lie within the slash's span.
  const float w = s->Style != nullptr ? s->Style->WidthUnit * s->Size : 0;
  return rn.left - rs.right < w && rs.left - rp.right < w && rs.bottom < rp.bottom &&
         rp.bottom < rs.top && rs.bottom < rn.top && rn.top < rs.top;
}

bool IsRaisedScript(const CPhrase* s, const CPhrase* base, int side) {
  if (s == nullptr || base == nullptr || (side != 1 && side != 2)) return false;
  const std::uint32_t excluded = PHRASE_VERTICAL | PHRASE_CJK;
  if ((s->Flags & excluded) != 0 || (base->Flags & excluded) != 0 || !SameRotation(*s, *base))
    return false;
  if (s->Type != TYPE_TEXT || (s->Flags & (PHRASE_FRACTION | PHRASE_SUPERSCRIPT)) != 0 ||
      (base->Flags & PHRASE_FRACTION) != 0) {
    return false;
  }
  auto symbolic = [](const CPhrase* p) {
    return p->Style != nullptr && (p->Style->Flags & STYLE_SYMBOLIC) != 0;
  };
  if (symbolic(base) && !symbolic(s)) return false;
  const CFloatRect rs = Turned(*s, s->Rotation);
  const CFloatRect rb = Turned(*base, s->Rotation);
  // h bounds both the gap and the rise: with base bottom 100 and top 110, s's bottom must lie
  // strictly between 102 and 110.
  const float h = rb.Height();
  const bool beside = side == 2 ? rs.left > rb.left && rs.left - rb.right < h
                                : rb.left > rs.left && rb.left - rs.right < h;
  return beside && rb.bottom + 0.2f * h < rs.bottom && rs.bottom < rb.top;
}

void NormalizePhrases(CItemList& phrases) {
  JoinWordPieces(phrases);
  JoinFractions(phrases);
  AttachRaisedScripts(phrases);
}
