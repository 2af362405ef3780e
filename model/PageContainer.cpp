#include "model/PageContainer.h"

#include "model/FontStyle.h"
#include "model/Items.h"
#include "model/Phrase.h"

namespace {

// The list's blocks go in one step after the walk, rather than a node at a time.
template <class T>
void DeleteAll(CItemList& list) {
  for (T* element : Items<T>(list)) delete element;
  list.RemoveAll();
}

}  // namespace

void CPageContainer::RemoveAll() {
  Resolution = 0;
  PageBox.SetRectEmpty();
  DeleteAll<CFontStyle>(FontStyles);
  DeleteAll<CPhrase>(Phrases);
}

void CDocObjs::RemoveAll() { DeleteAll<CPageContainer>(PageContainers); }
