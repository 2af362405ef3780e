/*
 * Keeps the elements as owned pointers in a vector, index 0 first. Every slot holds an object,
 * because storing null puts a fresh CCosNull there instead. So ArrayGet answers null only for an
 * index outside the array, and the removing calls destroy whatever they take out.
 */
#include "model/CosArray.h"

#include <algorithm>

#include "model/CosScalars.h"
#include "platform/hostapi/HostFrame.h"

// The four-iterator std::equal answers false when the lengths differ, so [1 2] and [1 2 3] differ;
// elements compare by their own IsEqual.
bool CCosArray::IsEqual(const CCosObject* other) const {
  if (other == nullptr || other->GetType() != kCosArray) return false;
  const CosArrayItems& theirs = const_cast<CCosObject*>(other)->ArrayItems();
  return std::equal(items_.begin(), items_.end(), theirs.begin(), theirs.end(),
                    [](const auto& a, const auto& b) { return a->IsEqual(b.get()); });
}

// The copy stays in a unique_ptr until every element is cloned, so a raise partway through frees
// what was already made.
CCosObject* CCosArray::Clone() const {
  auto copy = std::make_unique<CCosArray>();
  for (const auto& item : items_) copy->items_.emplace_back(item->Clone());
  return copy.release();
}

void CCosArray::Dump(std::FILE* stream, int indent) const {
  DumpHead(stream, indent, "Array");
  std::fprintf(stream, "<%d elements>\n", ArrayLength());
  for (const auto& item : items_) item->Dump(stream, indent + 1);
}

bool CCosArray::Enum(CosObjectEnumProc proc, void* clientData) {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (!proc(items_[i].get(), nullptr, clientData)) return false;
  }
  return true;
}

CCosObject* CCosArray::ArrayGet(int index) const {
  return index < 0 || index >= ArrayLength() ? nullptr
                                             : items_[static_cast<std::size_t>(index)].get();
}

void CCosArray::ArrayInsert(int index, CCosObject* object) {
  if (index < 0) HostRaise(kErrCosIndexRange);
  // Unlike ArrayPut, an index past the end appends without filling: with length 2, inserting at 5
  // lands at index 2.
  std::unique_ptr<CCosObject> owned(object != nullptr ? object : new CCosNull());
  const auto at = index < ArrayLength() ? items_.begin() + index : items_.end();
  items_.insert(at, std::move(owned));
}

void CCosArray::ArrayPut(int index, CCosObject* object) {
  if (index < 0) HostRaise(kErrCosIndexRange);
  if (index < ArrayLength()) {
    std::unique_ptr<CCosObject>& slot = items_[static_cast<std::size_t>(index)];
    // Resetting a slot to the pointer it already holds would delete the stored object, hence the
    // identity test.
    if (object == nullptr || slot.get() != object)
      slot.reset(object != nullptr ? object : new CCosNull());
    return;
  }
  std::unique_ptr<CCosObject> owned(object != nullptr ? object : new CCosNull());
  while (ArrayLength() < index) items_.push_back(std::make_unique<CCosNull>());
  items_.push_back(std::move(owned));
}

// Matches by pointer, not by IsEqual. Only the first match is removed, and it is destroyed; a
// pointer not in the array changes nothing.
void CCosArray::ArrayRemove(CCosObject* object) {
  const auto found = std::find_if(items_.begin(), items_.end(),
                                  [&](const auto& item) { return item.get() == object; });
  if (found != items_.end()) items_.erase(found);
}

void CCosArray::ArrayRemoveAt(int index) {
  if (index < 0 || index >= ArrayLength()) HostRaise(kErrCosIndexRange);
  items_.erase(items_.begin() + index);
}
