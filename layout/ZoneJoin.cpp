/*
 * Merges a paragraph that another zone continues into its predecessor, joining with one blank, or
 * with none after a closing dash, which is dropped when DehyphenateWord answers 1.
 */
#include "layout/ZoneJoin.h"

#include "layout/CharClasses.h"

bool JoinContinuedParagraphs(CContentParagraph* a, const CContentParagraph* b,
                             DictionaryCallback callback) {
  if (a == nullptr || b == nullptr || !a->RunsOn || !b->ContinuesPrevious) return false;
  CWideString& text = a->GetText();
  if (!text.IsEmpty() && IsDashChar(text.GetAt(text.GetLength() - 1))) {
    if (DehyphenateWord(text.LastWord(), b->Text.FirstWord(), callback) == 1) text.Shorten(1);
    a->Append(*b, false);
  } else {
    a->Append(*b, true);
  }
  return true;
}
