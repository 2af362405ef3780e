#include "model/PageContainer.h"

#include "model/FontStyle.h"
#include "model/Phrase.h"

namespace {

template <class T>
void DeleteAll(CItemList& list) {
  while (!list.IsEmpty()) delete static_cast<T*>(list.RemoveHead());
}

}  // namespace

void CPageContainer::RemoveAll() {
  Resolution = 0;
  PageBox.SetRectEmpty();
  DeleteAll<CFontStyle>(FontStyles);
  DeleteAll<CPhrase>(Phrases);
}

void CDocObjs::RemoveAll() { DeleteAll<CPageContainer>(PageContainers); }
