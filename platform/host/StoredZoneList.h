// The zones stored in a page's dictionary, as a product's plug-in saved them: the elements of each
// product's array under "QRNPrivAnnots" whose "Subtype" is that product's name plus "Zone".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class HostDocument;

struct StoredZone {
  std::int32_t page;  // from 0
  // The integer keys as stored; a missing or non-integer key reads -1.
  std::int32_t id, type, layout, vertical, resolution, customRes, colorDepth, continuous;
  double left, bottom, right, top;  // points

  bool operator==(const StoredZone&) const = default;
};

// Raises kErrBadArgument for a page outside the document.
std::vector<StoredZone> ReadStoredZones(HostDocument& doc, std::int32_t page);

// "zone ID TYPE LAYOUT ORIENTATION LEFT BOTTOM RIGHT TOP RESOLUTION DEPTH[ continued]", such as
// "zone 1 text flow horizontal 50.5 650.25 300 760 zoom 24bit"; a value without a word is given as
// its number.
std::string DescribeZone(const StoredZone& zone);
