/*
 * Tests GetSelectedZones and GetZonesInPageRange. Each returns a host-allocated array of zones and
 * its length through an out-parameter, or null with a count of zero. A table of cases runs each
 * query over four zones, one of which (odd) IsZoneAnnot rejects. Each case frees the array with
 * the host's Free and checks that no host blocks are left over. A second test makes the selection
 * walk report an extra zone on its second pass, to check that the fill stays within the counted
 * size.
 */
#include <functional>
#include <string>
#include <vector>

#include "tests/zones/ZoneFixture.h"

namespace {

Atom TextType() { return AtomOf("Text"); }
void NoOp(AVDoc, void*, HostBool) {}
void* Keep(AVDoc, void* current, void*, HostBool) { return current; }

TEST_F(ZoneTest, QueriesAnswerZonesInTheirOrderOrNullWithCountZero) {
  RecordingZone* a = AddZone(0, 10, 90, 40, 60);
  RecordingZone* b = AddZone(0, 50, 90, 80, 60);
  RecordingZone* odd = AddZone(0, 90, 90, 120, 60, 5);
  RecordingZone* c = AddZone(2, 10, 90, 40, 60);
  // Static so that the captureless lambda handed to the host can read it; it is reset here because
  // a static keeps its value between tests.
  static bool failAllocations = false;
  failAllocations = false;
  test.host().Served(TableId::AcroSupport).Serve<acrosupport::Allocate>(+[](std::size_t size) {
    return failAllocations ? nullptr : Host::Current().Allocate(size);
  });
  // A minimal selection server for the Text type, so a host text selection can replace the zone
  // selection. Keep returns the current selection unchanged when objects are added.
  static const SelectionServerRecord textServer = [] {
    SelectionServerRecord server{};  // no other procedures
    server.size = sizeof server;
    server.getType = &TextType;
    server.onSelected = &NoOp;
    server.addObjects = &Keep;
    server.onDeselected = &NoOp;
    return server;
  }();
  CallHost<acroview::RegisterSelectionServer>(&textServer);

  struct Case {
    const char* what;
    std::function<CZoneAnnot**(std::int32_t*)> query;
    std::vector<CZoneAnnot*> zones;
  };
  const std::vector<Case> cases = {
      {"selection in click order, the odd type skipped",
       [&](std::int32_t* n) {
         // Clicks with flag 2 add to the selection; odd is clicked but must not appear in the
         // answer.
         Click(a, 0);
         Click(odd, 2);
         Click(b, 2);
         Click(c, 2);
         return GetSelectedZones(view, n);
       },
       {a, b, c}},
      {"a host text selection",
       [&](std::int32_t* n) {
         CallHost<acroview::SetSelection>(view, TextType(), nullptr, HostBool{0});
         return GetSelectedZones(view, n);
       },
       {}},
      {"pages 0 to 2 in page order",
       [&](std::int32_t* n) { return GetZonesInPageRange(view, 0, 2, n); },
       {a, b, c}},
      {"a reversed range", [&](std::int32_t* n) { return GetZonesInPageRange(view, 2, 1, n); }, {}},
      {"a range past the last page",
       [&](std::int32_t* n) { return GetZonesInPageRange(view, 0, 10, n); },
       {}},
      {"no host memory",
       [&](std::int32_t* n) {
         failAllocations = true;
         CZoneAnnot** zones = GetZonesInPageRange(view, 0, 2, n);
         failAllocations = false;
         return zones;
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t blocks = test.host().LiveBlocks();
    // Starts at -1 so that a query which never sets the count fails the check.
    std::int32_t count = -1;
    CZoneAnnot** zones = c.query(&count);
    EXPECT_EQ(count, static_cast<std::int32_t>(c.zones.size()));
    EXPECT_EQ(zones == nullptr, c.zones.empty());
    // For the null cases the count is 0, so the range is empty and no element is read.
    EXPECT_EQ(std::vector<CZoneAnnot*>(zones, zones + count), c.zones);
    CallHost<acrosupport::Free>(zones);
    CallHost<acroview::ClearSelection>(view, HostBool{0});
    EXPECT_LE(test.host().LiveBlocks(), blocks);
  }
  EXPECT_TRUE(IsZoneAnnot(a));
  EXPECT_FALSE(IsZoneAnnot(odd));
}

// A selection walk that finds more zones the second time must not write outside the array.
TEST_F(ZoneTest, TheFillPassIgnoresZonesBeyondTheCountedOnes) {
  RecordingZone* a = AddZone(0, 10, 90, 40, 60);
  RecordingZone* b = AddZone(0, 50, 90, 80, 60);
  Click(a, 0);
  // Statics again, because the replacement forEach is a captureless lambda.
  static RecordingZone* extra = nullptr;
  static int walks = 0;
  extra = b;
  walks = 0;
  static auto original = gSelectionServer.forEach;
  // The static is initialised only once, so it is assigned again to take this run's server.
  original = gSelectionServer.forEach;
  SelectionServerRecord growing = gSelectionServer;
  growing.forEach = +[](AVDoc v, void* selection, SelectionObjectProc proc, void* data) {
    original(v, selection, proc, data);
    // On the second walk b is reported as well. The count taken on the first walk is 1, while the
    // fill walk finds 2.
    if (++walks == 2) proc(v, data, extra);
  };
  CallHost<acroview::RegisterSelectionServer>(&growing);
  std::int32_t count = 0;
  CZoneAnnot** zones = GetSelectedZones(view, &count);
  // Only the counted zone comes back; the extra one is dropped.
  ASSERT_EQ(count, 1);
  EXPECT_EQ(zones[0], a);
  CallHost<acrosupport::Free>(zones);
}

}  // namespace
