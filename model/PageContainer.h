// The result of reading one page (its font styles and phrases, both owned) and CDocObjs, the cache
// of such results that a page keeps.
#pragma once

#include "model/FloatRect.h"
#include "model/ItemList.h"

class CPageContainer : public CBaseObject {
 public:
  CPageContainer() = default;
  ~CPageContainer() override { RemoveAll(); }
  CPageContainer(const CPageContainer&) = delete;
  CPageContainer& operator=(const CPageContainer&) = delete;

  // Deletes every font style and phrase and clears resolution and page box.
  void RemoveAll();

  float Resolution = 0;  // points per inch once read
  CFloatRect PageBox;
  int Rotation = 0;      // 0, 90, 180 or 270
  CItemList FontStyles;  // of CFontStyle, owned
  CItemList Phrases;     // of CPhrase in content order, owned
};

class CDocObjs {
 public:
  CDocObjs() = default;
  ~CDocObjs() { RemoveAll(); }
  CDocObjs(const CDocObjs&) = delete;
  CDocObjs& operator=(const CDocObjs&) = delete;

  // Deletes every page container.
  void RemoveAll();

  CItemList PageContainers;  // of CPageContainer, owned; reading a page appends one
};
