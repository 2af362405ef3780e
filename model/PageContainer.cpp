#include "model/PageContainer.h"

#include "model/FontStyle.h"
#include "model/Phrase.h"

namespace {

// The list's blocks go in one step after the walk, rather than a node at a time.
template <class T>
void DeleteAll(CItemList& list) {
  for (ItemPosition at = list.GetHeadPosition(); at != nullptr;) delete static_cast<T*>(list.GetNext(at));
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
