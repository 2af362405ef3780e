// The lines vesk-host prints for what a command did to the zones: matched by page and ID.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/ZoneChanges.h"

namespace {

// Only the page, ID, type and left edge vary; the other keys are fixed, so such a zone always
// reads as "zone <id> <type word> flow horizontal <left> 20 300 400 150dpi 24bit".
StoredZone Zone(int page, int id, int type = 0, double left = 10) {
  return StoredZone{page, id, type, 0, 0, 4, 150, 3, 0, left, 20, 300, 400};
}

// Each case compares the lines DescribeZoneChanges gives for a before and an after list. Pages
// print one-based, so a zone stored on page 2 is reported as "page 3". The same ID on another page
// counts as a different zone.
TEST(ZoneChangesTest, ZonesAreMatchedByPageAndIdUnchangedOnesFirst) {
  const struct {
    const char* what;
    std::vector<StoredZone> before, after;
    std::vector<std::string> lines;
  } kCases[] = {
      {"nothing changed", {Zone(0, 1), Zone(1, 1)}, {Zone(0, 1), Zone(1, 1)}, {}},
      {"a zone made",
       {Zone(0, 1)},
       {Zone(0, 1), Zone(0, 2, 1)},
       {"page 1: made zone 2 table flow horizontal 10 20 300 400 150dpi 24bit"}},
      {"a zone changed",
       {Zone(0, 1), Zone(0, 2)},
       {Zone(0, 1), Zone(0, 2, 2)},
       {"page 1: changed zone 2 graphic flow horizontal 10 20 300 400 150dpi 24bit"}},
      {"a zone removed",
       {Zone(0, 1), Zone(2, 1)},
       {Zone(0, 1)},
       {"page 3: removed zone 1 text flow horizontal 10 20 300 400 150dpi 24bit"}},
      {"the same ID on two pages",
       {Zone(0, 1)},
       {Zone(0, 1), Zone(1, 1)},
       {"page 2: made zone 1 text flow horizontal 10 20 300 400 150dpi 24bit"}},
      // A stored zone and a new one may share an ID: the unchanged one is matched first.
      {"a new zone with a loaded zone's ID",
       {Zone(0, 1, 0, 10)},
       {Zone(0, 1, 0, 50), Zone(0, 1, 0, 10)},
       {"page 1: made zone 1 text flow horizontal 50 20 300 400 150dpi 24bit"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // A case whose lists match expects no lines at all, not an empty line.
    EXPECT_EQ(DescribeZoneChanges(c.before, c.after), c.lines);
  }
}

// Words replace key values where a word exists, for example type 0 as text and type 1 as table.
TEST(ZoneChangesTest, AZoneIsDescribedByItsStoredKeysInWords) {
  StoredZone zone = Zone(0, 7);
  EXPECT_EQ(DescribeZone(zone), "zone 7 text flow horizontal 10 20 300 400 150dpi 24bit");
  // Coordinates are rounded for display, so 61.19995 prints as 61.2 and -0.001 prints as 0. The
  // final key set to 1 adds "continued".
  zone = StoredZone{0, 3, 1, 1, 1, 2, 0, 0, 1, 61.19995, 79.2, 306, -0.001};
  EXPECT_EQ(DescribeZone(zone),
            "zone 3 table preserve vertical 61.2 79.2 306 0 200dpi 1bit continued");
  // With keys that have no word, the bare numbers print in place of words. No resolution or bit
  // depth appears, and a trailing "zoom -1" does.
  zone = StoredZone{0, -1, 5, -1, -1, 0, -1, -1, -1, 0, 0, 1, 1};
  EXPECT_EQ(DescribeZone(zone), "zone -1 5 -1 -1 0 0 1 1 zoom -1")
      << "keys without a word, or missing";
}

}  // namespace
