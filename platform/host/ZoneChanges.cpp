#include "platform/host/ZoneChanges.h"

#include <map>
#include <utility>

#include "platform/host/Host.h"
#include "platform/host/HostDocument.h"
#include "platform/hostapi/AcroView.h"

namespace {

std::string Line(const char* what, const StoredZone& zone) {
  return "page " + std::to_string(zone.page + 1) + ": " + what + " " + DescribeZone(zone);
}

// The zones of before by page and "ID", each list in the order of before. A list's cursor passes
// the zones matched at its front, so zones matched in order cost one step each, not a walk of all.
class ZoneIndex {
 public:
  explicit ZoneIndex(const std::vector<StoredZone>& before)
      : before_(before), taken_(before.size()) {
    for (std::size_t i = 0; i < before.size(); ++i)
      lists_[{before[i].page, before[i].id}].indices.push_back(i);
  }

  // Takes the first zone not yet matched with the page and ID of zone, and equal to it when
  // identical; null when none.
  const StoredZone* Match(const StoredZone& zone, bool identical) {
    const auto found = lists_.find({zone.page, zone.id});
    if (found == lists_.end()) return nullptr;
    List& list = found->second;
    while (list.first < list.indices.size() && taken_[list.indices[list.first]]) ++list.first;
    for (std::size_t k = list.first; k < list.indices.size(); ++k) {
      const std::size_t i = list.indices[k];
      if (taken_[i] || (identical && !(before_[i] == zone))) continue;
      taken_[i] = true;
      return &before_[i];
    }
    return nullptr;
  }

  bool Taken(std::size_t i) const { return taken_[i]; }

 private:
  struct List {
    std::vector<std::size_t> indices;
    std::size_t first = 0;  // no zone before it is left
  };

  const std::vector<StoredZone>& before_;
  std::vector<bool> taken_;
  std::map<std::pair<std::int32_t, std::int32_t>, List> lists_;
};

}  // namespace

std::vector<StoredZone> SnapshotZones(HostDocument& doc) {
  Host::Current().Notifications().Send(kNotifyDocumentWillSave, doc.Handle());
  std::vector<StoredZone> zones;
  for (std::int32_t page = 0; page < doc.PageCount(); ++page) {
    const std::vector<StoredZone> stored = ReadStoredZones(doc, page);
    zones.insert(zones.end(), stored.begin(), stored.end());
  }
  return zones;
}

std::vector<std::string> DescribeZoneChanges(const std::vector<StoredZone>& before,
                                             const std::vector<StoredZone>& after) {
  ZoneIndex index(before);
  std::vector<const StoredZone*> unmatched;
  for (const StoredZone& zone : after) {
    if (index.Match(zone, true) == nullptr) unmatched.push_back(&zone);
  }
  std::vector<std::string> lines;
  for (const StoredZone* zone : unmatched)
    lines.push_back(Line(index.Match(*zone, false) != nullptr ? "changed" : "made", *zone));
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (!index.Taken(i)) lines.push_back(Line("removed", before[i]));
  }
  return lines;
}
