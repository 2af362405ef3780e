/*
 * Keeps a dictionary as a vector of atom and owned-object pairs sorted by atom. Lookup, insertion
 * and removal all find their place through LowerBound's binary search, and DictPut inserts at that
 * place to keep the order. Because the order is kept, IsEqual can compare two dictionaries pair by
 * pair. Replacing or removing a value destroys it.
 */
#include "model/CosDict.h"

#include <algorithm>

#include "model/CosScalars.h"
#include "platform/hostapi/Base.h"
#include "platform/hostapi/HostFrame.h"

namespace {

// The first item whose key is not below key.
template <class Items>
auto LowerBound(Items& items, Atom key) {
  // Needs the items in ascending atom order, which every insertion in this file keeps.
  return std::lower_bound(items.begin(), items.end(), key,
                          [](const auto& item, Atom k) { return item.first < k; });
}

}  // namespace

CCosDict::CCosDict(const CCosObject* source) {
  if (source == nullptr || source->GetType() != kCosDict) HostRaise(kErrBadArgument);
  const CosDictItems& theirs = const_cast<CCosObject*>(source)->DictItems();
  items_.reserve(theirs.size());
  // The source is already sorted, so copying in its order keeps the invariant.
  for (const auto& [key, value] : theirs)
    items_.emplace_back(key, std::unique_ptr<CCosObject>(value->Clone()));
}

bool CCosDict::IsEqual(const CCosObject* other) const {
  if (other == nullptr || other->GetType() != kCosDict) return false;
  const CosDictItems& theirs = const_cast<CCosObject*>(other)->DictItems();
  // Both sides are sorted, so equal lengths with equal keys at every position mean the same key
  // set.
  return std::equal(items_.begin(), items_.end(), theirs.begin(), theirs.end(),
                    [](const auto& a, const auto& b) {
                      return a.first == b.first && a.second->IsEqual(b.second.get());
                    });
}

void CCosDict::Dump(std::FILE* stream, int indent) const {
  DumpHead(stream, indent, "Dict");
  std::fprintf(stream, "<%d elements>\n", static_cast<int>(items_.size()));
  for (const auto& [key, value] : items_) {
    // One more TAB than the head, so each key nests under it.
    for (int i = 0; i <= indent; ++i) std::fputc('\t', stream);
    std::fprintf(stream, "Key:\t<%s>\n", CallHost<base::StringFromAtom>(key));
    value->Dump(stream, indent + 1);
  }
}

bool CCosDict::Enum(CosObjectEnumProc proc, void* clientData) {
  std::vector<Atom> keys;
  keys.reserve(items_.size());
  for (const auto& item : items_) keys.push_back(item.first);
  // Each key is looked up again because the procedure may insert or remove entries, which moves
  // others; keys it adds are not visited.
  for (Atom key : keys) {
    const auto found = LowerBound(items_, key);
    if (found == items_.end() || found->first != key) continue;
    const auto name = std::make_unique<CCosName>(key);  // freed on a raise as well
    if (!proc(name.get(), found->second.get(), clientData)) return false;
  }
  return true;
}

CCosObject* CCosDict::DictGet(Atom key) const {
  const auto found = LowerBound(items_, key);
  return found == items_.end() || found->first != key ? nullptr : found->second.get();
}

void CCosDict::DictPut(Atom key, CCosObject* object) {
  const auto found = LowerBound(items_, key);
  if (found == items_.end() || found->first != key) {
    // Inserting before the first greater key keeps the order: with keys 3 and 7, putting 5 lands
    // between them.
    items_.emplace(found, key,
                   std::unique_ptr<CCosObject>(object != nullptr ? object : new CCosNull()));
  } else if (object == nullptr || found->second.get() != object) {
    found->second.reset(object != nullptr ? object : new CCosNull());
  }
}

void CCosDict::DictRemove(Atom key) {
  const auto found = LowerBound(items_, key);
  if (found != items_.end() && found->first == key) items_.erase(found);
}

Atom CCosDict::DictGetTypeName() const {
  const CCosObject* type = DictGet(AtomOf("Type"));
  return type == nullptr ? AtomOf("") : type->GetName();
}
