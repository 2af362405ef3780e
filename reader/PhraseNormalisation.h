// Phrase normalisation: word pieces joined, typeset fractions made one phrase, raised scripts
// attached.
#pragma once

#include "model/ItemList.h"
#include "model/Phrase.h"

// Rounding of angles: the integer part of r + 0.5.
int RoundAngle(float r);
// The side of a's box that b's widens: a's angle, turned a quarter for vertical text, in 0..359.
int JoinAngle(const CPhrase& a);
// Widens a's box by b's far side at JoinAngle(a).
void ExtendBox(CPhrase& a, const CPhrase& b);

// b continues the word of a.
bool IsWordPiece(const CPhrase* a, const CPhrase* b);
// s is the slash of a typeset fraction prev / next.
bool IsFraction(const CPhrase* s, const CPhrase* prev, const CPhrase* next);
// s is a raised script right after base (side 2) or right before it (side 1).
bool IsRaisedScript(const CPhrase* s, const CPhrase* base, int side);
// Edits the list of owned phrases in place.
void NormalizePhrases(CItemList& phrases);
