#include "platform/host/ZoneChanges.h"

#include "platform/host/Host.h"
#include "platform/host/HostDocument.h"
#include "platform/hostapi/AcroView.h"

namespace {

std::string Line(const char* what, const StoredZone& zone) {
  return "page " + std::to_string(zone.page + 1) + ": " + what + " " + DescribeZone(zone);
}

// The first zone of before not yet matched that matches zone; null when none.
const StoredZone* Match(const std::vector<StoredZone>& before, std::vector<bool>& taken,
                        const StoredZone& zone, bool identical) {
  for (std::size_t i = 0; i < before.size(); ++i) {
    const StoredZone& old = before[i];
    if (taken[i] || old.page != zone.page || old.id != zone.id || (identical && !(old == zone)))
      continue;
    taken[i] = true;
    return &old;
  }
  return nullptr;
}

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
  std::vector<bool> taken(before.size(), false);
  std::vector<const StoredZone*> unmatched;
  for (const StoredZone& zone : after) {
    if (Match(before, taken, zone, true) == nullptr) unmatched.push_back(&zone);
  }
  std::vector<std::string> lines;
  for (const StoredZone* zone : unmatched) {
    lines.push_back(
        Line(Match(before, taken, *zone, false) != nullptr ? "changed" : "made", *zone));
  }
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (!taken[i]) lines.push_back(Line("removed", before[i]));
  }
  return lines;
}
