// A typed walk over a CItemList for range-for: for (CPhrase* p : Items<CPhrase>(list)). The list
// holds untyped pointers; the caller names the type it put there. Like a GetNext walk, the walk
// steps past an element before the body sees it, so the body may remove the element it is on.
#pragma once

#include <iterator>

#include "model/ItemList.h"

template <class T>
class Items {
 public:
  explicit Items(const CItemList& list) : list_(list) {}

  class Iterator {
   public:
    explicit Iterator(ItemPosition head) : next_(head) { ++*this; }
    T* operator*() const { return element_; }
    Iterator& operator++() {
      done_ = next_ == nullptr;
      if (!done_) {
        element_ = static_cast<T*>(next_->element);
        next_ = next_->next;
      }
      return *this;
    }
    bool operator==(std::default_sentinel_t) const { return done_; }

   private:
    ItemPosition next_;
    T* element_ = nullptr;
    bool done_ = false;
  };

  Iterator begin() const { return Iterator(list_.GetHeadPosition()); }
  std::default_sentinel_t end() const { return {}; }

 private:
  const CItemList& list_;
};
