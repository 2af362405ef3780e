// A stand-in host with the document manager running and a view of the ten-page test document.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/AnnotSelectionServer.h"
#include "model/PDFDoc.h"
#include "platform/host/HostPageView.h"
#include "platform/hostapi/AcroSupport.h"
#include "plugin/base/DocManager.h"
#include "plugin/base/Messages.h"
#include "plugin/zones/ZoneAnnot.h"
#include "plugin/zones/ZoneNames.h"
#include "plugin/zones/ZoneSelection.h"
#include "resources/VeskResources.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"
#include "tests/support/ZoneTypeTool.h"

// Formed by string-literal concatenation with VESK_TEST_PDF_DIR, so the directory must be a
// literal fixed at build time.
inline constexpr const char* kPagesPdf = VESK_TEST_PDF_DIR "/pages.pdf";

// Keeps the order and any duplicates of names, so a result can be compared with a recorded key
// sequence.
inline std::vector<Atom> Atoms(const std::vector<const char*>& names) {
  std::vector<Atom> atoms;
  for (const char* name : names) atoms.push_back(AtomOf(name));
  return atoms;
}

// A zone that records the keys that changed and how often it was drawn.
class RecordingZone : public CZoneAnnot {
 public:
  using CZoneAnnot::CZoneAnnot;
  void OnKeyChanged(Atom key) override {
    changed.push_back(key);
    // Forwards after recording so the zone still behaves as a CZoneAnnot.
    CZoneAnnot::OnKeyChanged(key);
  }
  // Counts only and paints nothing, so tests using RecordingZone never draw into a device context.
  void Draw(PageViewHandle, const DeviceRect*) override { ++draws; }
  std::vector<Atom> changed;
  int draws = 0;
};

class ZoneTest : public ::testing::Test {
 protected:
  explicit ZoneTest(const char* pdf = kPagesPdf) : document_(pdf) {
    MakeZoneNames("Vesk");
    LoadMessages(VeskModule());
    // ourType is the atom of gSelServerName, read once MakeZoneNames has run; the document manager
    // takes it as its selection type and allows multiple selection.
    ourType = AtomOf(gSelServerName.c_str());
    DocManagerConfig config{};
    config.selectionType = ourType;
    config.multiSelect = true;
    DocManagerInit(gPlugInId, config);
    view = CallHost<acroview::OpenView>(document_.doc(), 0);
    pageView = CallHost<acroview::ViewPageView>(view);
    // The plugin's document is looked up from the view only after DocManagerInit and OpenView have
    // both run.
    mirror = FindDocByAVDoc(view);
    ActivateZoneTypeTool();
  }
  ~ZoneTest() override {
    // Teardown runs in the reverse of the constructor's order, then clears the zone hooks and
    // selection server so nothing set by one test reaches the next.
    RunGuarded([&] { CallHost<acroview::CloseView>(view, HostBool{1}); });
    DocManagerTerm();
    FreeMessages();
    gAnnotSelectionServer = AnnotSelectionServer{};
    gRunZoneCommand = nullptr;
    gZonePropertiesDialog = nullptr;
  }

  // A text zone at page points {left, top, right, bottom}, keys written before it joins the page.
  RecordingZone* AddZone(int page, int left, int top, int right, int bottom, int type = ZONE_TEXT) {
    auto* zone = new RecordingZone(FixedFromInt(left), FixedFromInt(top), FixedFromInt(right),
                                   FixedFromInt(bottom));
    zone->SetIntValue("ZoneType", type);
    zone->SetIntValue("TextLayout", LAYOUT_FLOW);
    zone->SetIntValue("Vertical", 0);
    // Drops the notifications from the three writes above, so changed holds only what happens once
    // the zone is on the page.
    zone->changed.clear();
    mirror->GetPage(page)->AddAnnot(zone, -2);
    return zone;
  }

  HostPageView& HostPV() { return test.host().Views().Find(view).PageView(); }
  // The zone's left, top, right and bottom in points.
  static std::vector<double> Points(const CPDFAnnot& zone) {
    FixedRect r;
    zone.GetRect(&r);
    return {FixedToDouble(r.left), FixedToDouble(r.top), FixedToDouble(r.right),
            FixedToDouble(r.bottom)};
  }
  DocHandle Doc() const { return document_.doc(); }
  // The device point at the middle of the zone, with its page made the conversion page.
  void Middle(CPDFAnnot* zone, std::int16_t* x, std::int16_t* y) {
    CallHost<acroview::SetConversionPage>(pageView, zone->GetPage()->GetNumber());
    FixedRect rect;
    zone->GetRect(&rect);
    DeviceRect device;
    CallHost<acroview::PageToDeviceRect>(pageView, &rect, &device);
    *x = static_cast<std::int16_t>((device.left + device.right) / 2);
    *y = static_cast<std::int16_t>((device.top + device.bottom) / 2);
  }
  // Passes flags through with a click count of 1 at the zone's middle and returns whether the
  // host's hook handled it.
  bool Click(CPDFAnnot* zone, std::int32_t flags) {
    std::int16_t x, y;
    Middle(zone, &x, &y);
    return test.host().Hooks().Click(HostPV(), zone->GetPage()->GetNumber(), x, y, flags, 1);
  }
  // The host array is copied, then freed with the host's Free, so callers get a vector and own
  // nothing.
  std::vector<CZoneAnnot*> Selected() {
    std::int32_t count = 0;
    CZoneAnnot** zones = GetSelectedZones(view, &count);
    std::vector<CZoneAnnot*> out(zones, zones + count);
    CallHost<acrosupport::Free>(zones);
    return out;
  }

  // Declared before document_, so the host exists before the test document loads and is destroyed
  // after it.
  TestHost test;
  CInvalidationRecording invalidations;

 private:
  TestDocument document_;

 protected:
  Atom ourType = 0;
  AVDoc view = nullptr;
  PageViewHandle pageView = nullptr;
  CPDFDoc* mirror = nullptr;
};
