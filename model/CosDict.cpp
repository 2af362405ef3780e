#include "model/CosDict.h"

#include <algorithm>

#include "model/CosScalars.h"
#include "platform/hostapi/Base.h"
#include "platform/hostapi/HostFrame.h"

CCosDict::CCosDict(const CCosObject* source) {
  if (source == nullptr || source->GetType() != kCosDict) HostRaise(kErrBadArgument);
  for (const auto& [key, value] : const_cast<CCosObject*>(source)->DictItems()) {
    items_.emplace(key, std::unique_ptr<CCosObject>(value->Clone()));
  }
}

bool CCosDict::IsEqual(const CCosObject* other) const {
  if (other == nullptr || other->GetType() != kCosDict) return false;
  const CosDictItems& theirs = const_cast<CCosObject*>(other)->DictItems();
  return std::equal(
      items_.begin(), items_.end(), theirs.begin(), theirs.end(),
      [](const auto& a, const auto& b) { return a.first == b.first && a.second->IsEqual(b.second.get()); });
}

void CCosDict::Dump(std::FILE* stream, int indent) const {
  DumpHead(stream, indent, "Dict");
  std::fprintf(stream, "<%d elements>\n", static_cast<int>(items_.size()));
  for (const auto& [key, value] : items_) {
    for (int i = 0; i <= indent; ++i) std::fputc('\t', stream);
    std::fprintf(stream, "Key:\t<%s>\n", CallHost<base::StringFromAtom>(key));
    value->Dump(stream, indent + 1);
  }
}

bool CCosDict::Enum(CosObjectEnumProc proc, void* clientData) {
  std::vector<Atom> keys;
  keys.reserve(items_.size());
  for (const auto& item : items_) keys.push_back(item.first);
  for (Atom key : keys) {
    const auto found = items_.find(key);
    if (found == items_.end()) continue;
    const auto name = std::make_unique<CCosName>(key);  // freed on a raise as well
    if (!proc(name.get(), found->second.get(), clientData)) return false;
  }
  return true;
}

CCosObject* CCosDict::DictGet(Atom key) const {
  const auto found = items_.find(key);
  return found == items_.end() ? nullptr : found->second.get();
}

void CCosDict::DictPut(Atom key, CCosObject* object) {
  const auto found = items_.find(key);
  if (found != items_.end() && object != nullptr && found->second.get() == object) return;
  items_.insert_or_assign(key, std::unique_ptr<CCosObject>(object != nullptr ? object : new CCosNull()));
}

Atom CCosDict::DictGetTypeName() const {
  const CCosObject* type = DictGet(CallHost<base::AtomFromString>("Type"));
  return type == nullptr ? CallHost<base::AtomFromString>("") : type->GetName();
}
