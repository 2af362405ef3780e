// What a command did to the zones of a document, as vesk-host reports it. The plug-in keeps its
// zones to itself until a save asks it to store them into the page dictionaries, so a snapshot
// sends the about-to-be-written notification (the document in memory then holds what a save would
// write; the file is not touched) and reads every page's stored zones.
#pragma once

#include <string>
#include <vector>

#include "platform/host/StoredZoneList.h"

class HostDocument;

std::vector<StoredZone> SnapshotZones(HostDocument& doc);

// One line per zone made, changed or removed between the two snapshots, such as
// "page 1: made zone 2 table flow horizontal 10 20 300 400 zoom 24bit" (pages from 1). Zones are
// matched by page and "ID": unchanged ones first, then any left with the same ID count as changed.
std::vector<std::string> DescribeZoneChanges(const std::vector<StoredZone>& before,
                                             const std::vector<StoredZone>& after);
