#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/CosHostConversion.h"
#include "platform/host/CosValues.h"
#include "platform/host/PdfEngine.h"
#include "platform/hostapi/AcroSupport.h"
#include "plugin/base/AnnotSelection.h"
#include "plugin/zones/ZoneSelection.h"
#include "tests/zones/StoredZoneFixture.h"

namespace {

constexpr const char* kPagesPdf = VESK_TEST_PDF_DIR "/pages.pdf";
constexpr const char* kStoredPdf = VESK_TEST_PDF_DIR "/stored-zones.pdf";
constexpr const char* kKeptPdf = VESK_TEST_PDF_DIR "/kept-elements.pdf";

Fixed F(double points) { return static_cast<Fixed>(points * 65536.0 + (points < 0 ? -0.5 : 0.5)); }

// A zone with every key the plug-in writes, as the tool or the properties leave them.
CZoneAnnot* MakeZone(Fixed left, Fixed top, Fixed right, Fixed bottom, std::int32_t type,
                     std::int32_t vertical, std::int32_t continuous, std::int32_t resolution,
                     std::int32_t id) {
  auto* zone = new CZoneAnnot(left, top, right, bottom);
  const std::pair<const char*, std::int32_t> keys[] = {{"ZoneType", type},
                                                       {"TextLayout", 1},
                                                       {"Vertical", vertical},
                                                       {"UsePreferences", 0},
                                                       {"Resolution", resolution},
                                                       {"CustomRes", 150},
                                                       {"ColorDepth", 2},
                                                       {"ContinuousZones", continuous},
                                                       {"ID", id}};
  for (const auto& [key, value] : keys) zone->SetIntValue(key, value);
  return zone;
}

// The same subtype, rectangle and keys; a whole-number edge may come back as an integer.
void ExpectSameZone(const CPDFAnnot& loaded, const CPDFAnnot& expected) {
  EXPECT_EQ(loaded.GetSubtype(), expected.GetSubtype());
  FixedRect a, b;
  loaded.GetRect(&a);
  expected.GetRect(&b);
  EXPECT_EQ(std::vector<Fixed>({a.left, a.top, a.right, a.bottom}),
            std::vector<Fixed>({b.left, b.top, b.right, b.bottom}));
  for (const char* key : {"ZoneType", "TextLayout", "Vertical", "UsePreferences", "Resolution",
                          "CustomRes", "ColorDepth", "ContinuousZones", "ID"}) {
    EXPECT_EQ(loaded.GetIntValue(key), expected.GetIntValue(key)) << key;
  }
}

std::vector<int> Ids(const CPDFPage& page) {
  std::vector<int> ids;
  for (int i = 0; i < page.GetAnnotCount(); ++i) ids.push_back(page.GetAnnot(i)->GetIntValue("ID"));
  return ids;
}

// An element as the engine writes it: its kind, its value and, for a reference, its target.
std::string Printed(CosValue element) {
  fz_context* ctx = Host::Current().Engine().Context();
  char buffer[512];
  std::size_t length = 0;
  const char* text =
      pdf_sprint_obj(ctx, buffer, sizeof buffer, &length, FindCosValue(element).object, 1, 1);
  EXPECT_EQ(text, buffer) << "a longer element than the buffer";
  return std::string(buffer, std::min(length, sizeof buffer));
}

// The elements of a stored array from index `from` on, as printed.
std::vector<std::string> PrintedElements(CosValue array, int from) {
  std::vector<std::string> printed;
  for (int i = from; i < CallHost<cosobj::ArrayLength>(array); ++i)
    printed.push_back(Printed(CallHost<cosobj::ArrayGet>(array, i)));
  return printed;
}

// A PDF of one page per array, each page holding its array's elements as this product's stored
// array, then the objects, numbered on from the last page's (5 after a single page).
std::string StoredArraysPdf(const std::vector<std::string>& arrays,
                            const std::vector<std::string>& objects = {}) {
  std::string kids;
  for (std::size_t i = 0; i < arrays.size(); ++i) kids += std::to_string(4 + i) + " 0 R ";
  std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [" + kids + "] /Count " +
                                         std::to_string(arrays.size()) +
                                         " /MediaBox [0 0 612 792] >>",
                                     "<< /Length 0 >>\nstream\n\nendstream"};
  for (const std::string& array : arrays) {
    bodies.push_back(
        "<< /Type /Page /Parent 2 0 R /Contents 3 0 R /QRNPrivAnnots << /QRNC_Vesk [\n" + array +
        "] >> >>");
  }
  bodies.insert(bodies.end(), objects.begin(), objects.end());
  std::string pdf = "%PDF-1.4\n";
  std::string xref = "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t n = 0; n < bodies.size(); ++n) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.size());
    xref += entry;
    pdf += std::to_string(n + 1) + " 0 obj\n" + bodies[n] + "\nendobj\n";
  }
  const std::size_t start = pdf.size();
  return pdf + xref + "trailer\n<< /Size " + std::to_string(bodies.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
}

// A one-page PDF holding count stored zones: zone i has ID i + 1, type i % 3 and a rectangle of
// its own at a quarter point's step.
std::string ManyZonesPdf(int count) {
  std::string zones;
  for (int i = 0; i < count; ++i) {
    const double left = (i % 400) * 1.25, bottom = (i / 400) * 0.25;
    char zone[240];
    std::snprintf(zone, sizeof zone,
                  "<< /Type /CPDFAnnot /Subtype /QRNC_VeskZone /Rect [%g %g %g %g] /ZoneType %d"
                  " /TextLayout 0 /Vertical 0 /UsePreferences 1 /ID %d >>\n",
                  left, bottom, left + 1, bottom + 2.5, i % 3, i + 1);
    zones += zone;
  }
  return StoredArraysPdf({zones});
}

// The texts of the message boxes shown since the last call.
std::vector<std::string> TakeMessageBoxes() {
  std::vector<std::string> texts;
  for (const auto& box : MessageBoxLog()) texts.push_back(box.text);
  ResetMessageBoxes();
  return texts;
}

const std::vector<std::string> kLoadError = {"Error loading annots!"};

// A page's stored array after a save: its zones' IDs, then the other elements as printed.
struct PageAfterSave {
  std::vector<int> ids;
  std::vector<std::string> kept;
};

// Saves the open document under each name in turn, opening what was saved each time. After each
// save every page holds what pages says, the load shows boxes, and check looks at the saved file.
void ExpectKeptOverSaves(StoredZoneTest& t, std::initializer_list<const char*> saves,
                         const std::vector<PageAfterSave>& pages,
                         const std::vector<std::string>& boxes,
                         const std::function<void(const std::string& saved)>& check = nullptr) {
  for (const char* save : saves) {
    SCOPED_TRACE(save);
    const std::string saved = t.Save(save);
    CPDFDoc* mirror = t.Open(saved);
    ASSERT_NE(mirror, nullptr);
    for (std::size_t page = 0; page < pages.size(); ++page) {
      SCOPED_TRACE("page " + std::to_string(page));
      const std::vector<int>& ids = pages[page].ids;
      EXPECT_EQ(Ids(*mirror->GetPage(static_cast<int>(page))), ids);
      EXPECT_EQ(
          PrintedElements(t.StoredArray(static_cast<int>(page)), static_cast<int>(ids.size())),
          pages[page].kept);
    }
    if (check) check(saved);
    EXPECT_EQ(TakeMessageBoxes(), boxes);
  }
}

TEST_F(StoredZoneTest, ZonesOfEveryKindComeBackWithTheSameKeysAfterASave) {
  CPDFDoc* mirror = Open(kPagesPdf);
  ASSERT_NE(mirror, nullptr);
  std::vector<std::unique_ptr<CZoneAnnot>> expected[3];
  const auto add = [&](int page, CZoneAnnot* zone) {
    expected[page].emplace_back(new CZoneAnnot(*zone));
    mirror->GetPage(page)->AddAnnot(zone, -2);
  };
  add(0, MakeZone(F(100), F(400), F(300), F(200), ZONE_TEXT, 1, 0, RES_ZOOM, 1));
  // 61.19995, 395.99991, 305.99976, 79.19998: the percentage example's rectangle.
  add(0, MakeZone(4010800, 25952250, 20054000, 5190450, ZONE_TABLE, 0, 1, RES_300, 2));
  add(2, MakeZone(F(10.5), F(90.25), F(33.125), F(12.0625), ZONE_GRAPHIC, 0, 0, RES_CUSTOM, 3));
  add(2, MakeZone(F(0), F(100), F(200), F(0), ZONE_TEXT, 0, 1, RES_100, 4));
  const std::string saved = Save("saved.pdf");

  mirror = Open(saved);
  ASSERT_NE(mirror, nullptr);
  for (int page = 0; page < 3; ++page) {
    ASSERT_EQ(mirror->GetPage(page)->GetAnnotCount(), static_cast<int>(expected[page].size()))
        << page;
    for (std::size_t i = 0; i < expected[page].size(); ++i) {
      const CPDFAnnot* loaded = mirror->GetPage(page)->GetAnnot(static_cast<int>(i));
      EXPECT_NE(dynamic_cast<const CZoneAnnot*>(loaded), nullptr);
      ExpectSameZone(*loaded, *expected[page][i]);
    }
  }
  // Every page carries the array, empty where there are no zones.
  for (int page = 0; page < 10; ++page) {
    const CosValue array = StoredArray(page);
    ASSERT_EQ(CallHost<cosobj::Type>(array), kCosArray) << page;
    EXPECT_EQ(CallHost<cosobj::ArrayLength>(array),
              static_cast<int>(page < 3 ? expected[page].size() : 0));
  }
  EXPECT_TRUE(MessageBoxLog().empty());
}

TEST_F(StoredZoneTest, MalformedZonesAndOtherElementsAndProductsAreKept) {
  CPDFDoc* mirror = Open(kStoredPdf);
  ASSERT_NE(mirror, nullptr);
  EXPECT_EQ(Ids(*mirror->GetPage(0)), (std::vector<int>{1, 2}));
  EXPECT_EQ(Ids(*mirror->GetPage(1)), std::vector<int>{});
  EXPECT_EQ(Ids(*mirror->GetPage(2)), std::vector<int>{3});
  FixedRect rect;
  mirror->GetPage(2)->GetAnnot(0)->GetRect(&rect);  // an integer "Rect" loads as fixed numbers
  EXPECT_EQ(rect.left, F(10));
  EXPECT_EQ(rect.top, F(220));
  EXPECT_EQ(TakeMessageBoxes(), kLoadError);

  mirror = Open(Save("resaved.pdf"));
  EXPECT_EQ(Ids(*mirror->GetPage(0)), (std::vector<int>{1, 2}));
  EXPECT_EQ(Ids(*mirror->GetPage(2)), std::vector<int>{3});
  // After the zones, in the file's order: the number, the zone without "Rect", the dictionary of
  // another subtype and the zone whose "Rect" has three numbers, kept.
  EXPECT_EQ(PrintedElements(StoredArray(0), 2),
            (std::vector<std::string>{"5", "<</Subtype/QRNC_VeskZone/ZoneType 0>>",
                                      "<</Subtype/Other/Rect[1 2 3 4]>>",
                                      "<</Subtype/QRNC_VeskZone/Rect[1 2 3]>>"}));
  EXPECT_EQ(TakeMessageBoxes(), kLoadError);
  const CosValue foreign = StoredArray(0, "QRNC_Other");
  ASSERT_EQ(CallHost<cosobj::ArrayLength>(foreign), 1);
  const CosValue kept = CallHost<cosobj::ArrayGet>(foreign, 0);
  EXPECT_EQ(CallHost<cosobj::IntegerValue>(CallHost<cosobj::DictGet>(kept, AtomOf("Foo"))), 1);
  std::int32_t length = 0;
  const char* text =
      CallHost<cosobj::StringValue>(CallHost<cosobj::DictGet>(kept, AtomOf("Bar")), &length);
  EXPECT_EQ(std::string(text, length), "kept");
}

// Elements of our array that are no zone dictionaries (a note of another subtype, a number, a
// reference to a stream) stay in the file as they were, after the page's zones, through each save;
// so does a zone entry without "Rect", which each load reports.
TEST_F(StoredZoneTest, ElementsThatAreNoZonesAreWrittenBackAfterTheZones) {
  CPDFDoc* mirror = Open(kKeptPdf);
  ASSERT_NE(mirror, nullptr);
  const std::vector<std::string> page0 = PrintedElements(StoredArray(0), 0);
  ASSERT_EQ(page0.size(), 6u);
  EXPECT_EQ(TakeMessageBoxes(), kLoadError);
  const std::vector<PageAfterSave> expected = {{{1, 2}, {page0[0], page0[2], page0[3], page0[4]}},
                                               {{77}, PrintedElements(StoredArray(1), 0)}};
  EXPECT_EQ(Ids(*mirror->GetPage(0)), expected[0].ids);
  EXPECT_EQ(Ids(*mirror->GetPage(1)), std::vector<int>{});
  mirror->GetPage(1)->AddAnnot(MakeZone(F(10), F(90), F(50), F(20), ZONE_TABLE, 0, 0, RES_100, 77),
                               -2);

  ExpectKeptOverSaves(
      *this, {"once.pdf", "twice.pdf"}, expected, kLoadError, [&](const std::string&) {
        EXPECT_EQ(CallHost<cosobj::Type>(CallHost<cosobj::ArrayGet>(StoredArray(0), 4)),
                  kCosStream);
      });
}

// A zone entry the load cannot take, whatever the reason (a value nested deeper than a conversion
// goes, a "Rect" holding a string), stays in the file as it is, after the zones, through each
// save. The load says so once per document, however many there are, and takes the other zones.
TEST_F(StoredZoneTest, AZoneTheLoadCannotTakeIsKeptAndWrittenBack) {
  const auto zone = [](int id, const std::string& rest) {
    return "<< /Type /CPDFAnnot /Subtype /QRNC_VeskZone /Rect [10 20 110 220] /ID " +
           std::to_string(id) + rest + " >>\n";
  };
  const std::string deep = " /Deep " + std::string(kCosConversionDepth + 8, '[') +
                           std::string(kCosConversionDepth + 8, ']');
  folder.Write("unloadable.pdf",
               StoredArraysPdf({zone(1, "") + zone(2, deep) +
                                    "<< /Subtype /QRNC_VeskZone /Rect [10 20 (110) 220] /ID 3 >>" +
                                    zone(4, ""),
                                zone(5, deep)}));
  CPDFDoc* mirror = Open(folder.File("unloadable.pdf"));
  ASSERT_NE(mirror, nullptr);
  const std::vector<std::string> stored[] = {PrintedElements(StoredArray(0), 0),
                                             PrintedElements(StoredArray(1), 0)};
  ASSERT_EQ(stored[0].size(), 4u);
  const std::vector<PageAfterSave> expected = {{{1, 4}, {stored[0][1], stored[0][2]}},
                                               {{}, stored[1]}};
  EXPECT_EQ(Ids(*mirror->GetPage(0)), expected[0].ids);
  EXPECT_EQ(Ids(*mirror->GetPage(1)), expected[1].ids);
  EXPECT_EQ(TakeMessageBoxes(), kLoadError);

  ExpectKeptOverSaves(*this, {"once.pdf", "twice.pdf"}, expected, kLoadError);
}

// The bytes of a stream as the engine reads them.
std::string StreamBytes(CosValue stream) {
  fz_context* ctx = Host::Current().Engine().Context();
  fz_buffer* buffer = pdf_load_stream(ctx, FindCosValue(stream).object);
  unsigned char* data = nullptr;
  const std::size_t size = fz_buffer_storage(ctx, buffer, &data);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  fz_drop_buffer(ctx, buffer);
  return bytes;
}

// What a zone holds of another program's by reference (a stream, a dictionary the file holds on its
// own, a stream in a direct array) stays those references, and the stream its bytes, through a save
// with the zones loaded and each save after. A "Rect" held by reference still reads and moves.
TEST_F(StoredZoneTest, AZoneKeepsWhatItHoldsByReferenceOverSaves) {
  const std::string zones =
      "<< /Type /CPDFAnnot /Subtype /QRNC_VeskZone /Rect [10 20 110 220] /ID 1 /Data 5 0 R"
      " /Owner 6 0 R /Parts [(a) 5 0 R] >>\n"
      "<< /Type /CPDFAnnot /Subtype /QRNC_VeskZone /Rect 7 0 R /ID 2 >>\n";
  folder.Write("held.pdf",
               StoredArraysPdf({zones}, {"<< /Length 10 >>\nstream\nother data\nendstream",
                                         "<< /Name (another program) >>", "[30 40 130 240]"}));
  const auto held = [&] {
    const CosValue zone = CallHost<cosobj::ArrayGet>(StoredArray(0), 0);
    std::vector<std::string> printed;
    for (const char* key : {"Data", "Owner", "Parts"})
      printed.push_back(Printed(CallHost<cosobj::DictGet>(zone, AtomOf(key))));
    return printed;
  };
  CPDFDoc* mirror = Open(folder.File("held.pdf"));
  ASSERT_NE(mirror, nullptr);
  const std::vector<std::string> references = held();
  EXPECT_EQ(references[0], "5 0 R");
  EXPECT_EQ(RunGuarded([&] { mirror->GetPage(0)->GetAnnot(1)->SetRect(F(1), F(9), F(5), F(2)); }),
            std::nullopt);
  Save("loaded.pdf");

  ExpectKeptOverSaves(
      *this, {"once.pdf", "twice.pdf", "thrice.pdf"}, {{{1, 2}, {}}}, {}, [&](const std::string&) {
        EXPECT_EQ(held(), references);
        const CosValue data = CallHost<cosobj::DictGet>(
            CallHost<cosobj::ArrayGet>(StoredArray(0), 0), AtomOf("Data"));
        ASSERT_EQ(CallHost<cosobj::Type>(data), kCosStream);
        EXPECT_EQ(StreamBytes(data), "other data");
        FixedRect rect{};
        FindDocByAVDoc(view)->GetPage(0)->GetAnnot(1)->GetRect(&rect);
        EXPECT_EQ(std::vector<Fixed>({rect.left, rect.top, rect.right, rect.bottom}),
                  std::vector<Fixed>({F(1), F(9), F(5), F(2)}));
      });
}

// A zone holding an array the file holds on its own, of 100,000 numbers, keeps it as that one
// object: the file stays about its size over three saves rather than taking a copy of it.
TEST_F(StoredZoneTest, AZonesLargeArrayStaysOneObjectAndTheFileKeepsItsSize) {
  std::string numbers = "[";
  for (int i = 0; i < 100000; ++i) numbers += std::to_string(i) + ' ';
  folder.Write("large.pdf",
               StoredArraysPdf({"<< /Type /CPDFAnnot /Subtype /QRNC_VeskZone /Rect [10 20 110 220]"
                                " /ID 1 /Table 5 0 R >>"},
                               {numbers + "]"}));
  const std::uintmax_t size = std::filesystem::file_size(folder.File("large.pdf"));
  ASSERT_NE(Open(folder.File("large.pdf")), nullptr);

  ExpectKeptOverSaves(*this, {"once.pdf", "twice.pdf", "thrice.pdf"}, {{{1}, {}}}, {},
                      [&](const std::string& saved) {
                        const CosValue table = CallHost<cosobj::DictGet>(
                            CallHost<cosobj::ArrayGet>(StoredArray(0), 0), AtomOf("Table"));
                        EXPECT_TRUE(CallHost<cosobj::IsIndirect>(table));
                        EXPECT_EQ(CallHost<cosobj::ArrayLength>(table), 100000);
                        EXPECT_LT(std::filesystem::file_size(saved), size + size / 2);
                      });
}

// Loading and saving stored zones leaves the host no handle per zone: the document's handle table
// after loading and saving 20,000 zones is as small as after a page of one, and every zone loads
// with its values, again after the save.
TEST_F(StoredZoneTest, ManyStoredZonesLoadWithTheirValuesAndHoldNoHandleEach) {
  const auto handles = [&] {
    return test.host().Documents().Find(Document().doc()).CosHandles().Size();
  };
  struct Case {
    int count;
    std::size_t handles = 0;  // after the load, then after a save
  } cases[] = {{1}, {20000}};
  for (Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " zones");
    folder.Write("many.pdf", ManyZonesPdf(c.count));
    CPDFDoc* mirror = Open(folder.File("many.pdf"));
    ASSERT_NE(mirror, nullptr);
    c.handles = handles();
    const std::string saved = Save("many-saved.pdf");
    c.handles = std::max(c.handles, handles());
    mirror = Open(saved);
    ASSERT_NE(mirror, nullptr);
    const CPDFPage& page = *mirror->GetPage(0);
    ASSERT_EQ(page.GetAnnotCount(), c.count);
    for (int i = 0; i < c.count; ++i) {
      const CPDFAnnot& zone = *page.GetAnnot(i);
      FixedRect rect{};
      zone.GetRect(&rect);
      const double left = (i % 400) * 1.25, bottom = (i / 400) * 0.25;
      ASSERT_EQ(std::vector<Fixed>({rect.left, rect.bottom, rect.right, rect.top}),
                std::vector<Fixed>({F(left), F(bottom), F(left + 1), F(bottom + 2.5)}))
          << i;
      ASSERT_EQ(zone.GetIntValue("ID"), i + 1);
      ASSERT_EQ(zone.GetIntValue("ZoneType"), i % 3) << i;
    }
    EXPECT_TRUE(MessageBoxLog().empty());
  }
  EXPECT_EQ(cases[1].handles, cases[0].handles);
}

// Damaged stored zones load, cost no other zone and are written back whole.
TEST_F(StoredZoneTest, DamagedStoredZonesLoadAndSaveWithTheOthers) {
  struct Case {
    const char* file;
    std::vector<std::vector<int>> ids;  // per page
    int otherProductPage;               // the page with another product's array, or -1
  };
  const Case cases[] = {{"zone-faults-entry.pdf", {{}, {}, {9}}, 1},
                        {"zone-faults-type.pdf", {{4, 5}, {9}}, -1},
                        {"zone-faults-keys.pdf", {{6}, {9}}, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    CPDFDoc* mirror = Open(std::string(VESK_TEST_PDF_DIR "/") + c.file);
    ASSERT_NE(mirror, nullptr);
    for (std::size_t page = 0; page < c.ids.size(); ++page) {
      EXPECT_EQ(Ids(*mirror->GetPage(static_cast<int>(page))), c.ids[page]) << page;
    }
    mirror->GetPage(0)->AddAnnot(
        MakeZone(F(10), F(90), F(50), F(20), ZONE_TABLE, 0, 0, RES_100, 77), -2);
    EXPECT_TRUE(MessageBoxLog().empty());

    mirror = Open(Save("again.pdf"));
    std::vector<std::vector<int>> expected = c.ids;
    expected[0].push_back(77);
    for (std::size_t page = 0; page < c.ids.size(); ++page) {
      EXPECT_EQ(Ids(*mirror->GetPage(static_cast<int>(page))), expected[page]) << page;
      EXPECT_EQ(CallHost<cosobj::Type>(StoredArray(static_cast<int>(page))), kCosArray) << page;
    }
    if (c.otherProductPage >= 0) {
      EXPECT_EQ(CallHost<cosobj::ArrayLength>(StoredArray(c.otherProductPage, "QRNC_Other")), 1);
    }
    EXPECT_TRUE(MessageBoxLog().empty());
  }
}

TEST_F(StoredZoneTest, AStoredKeyThatIsNoNumberReadsAsItsDefault) {
  CPDFDoc* mirror = Open(VESK_TEST_PDF_DIR "/zone-faults-keys.pdf");
  ASSERT_NE(mirror, nullptr);
  const CPDFAnnot* zone = mirror->GetPage(0)->GetAnnot(0);
  const std::pair<const char*, std::int32_t> defaults[] = {
      {"ZoneType", ZONE_TEXT}, {"TextLayout", LAYOUT_FLOW}, {"Vertical", 0},
      {"UsePreferences", 1},   {"Resolution", RES_ZOOM},    {"CustomRes", 72},
      {"ColorDepth", 3},       {"ContinuousZones", 0},      {"ID", 6}};
  for (const auto& [key, value] : defaults) EXPECT_EQ(zone->GetIntValue(key), value) << key;
  EXPECT_EQ(zone->DictGetTypeName(), AtomOf("CPDFAnnot"));
}

// Cos 22 refuses to store this product's array once, on the first page; every other page is
// rewritten.
int gRefusedPuts = 0;
HostProc gServedDictPut = nullptr;

TEST_F(StoredZoneTest, AFailedPageKeepsItsStoredZonesAndTheOtherPagesAreStillSaved) {
  CPDFDoc* mirror = Open(kStoredPdf);
  ASSERT_NE(mirror, nullptr);
  mirror->GetPage(0)->RemoveAnnot(0);
  mirror->GetPage(2)->RemoveAnnot(0);
  ServedTable& cos = test.host().Served(TableId::Cos);
  gServedDictPut = cos.Table()->entries[cosobj::DictPut::number];
  gRefusedPuts = 0;
  cos.Serve<cosobj::DictPut>(+[](CosValue dict, Atom key, CosValue value) {
    if (key == AtomOf("QRNC_Vesk") && gRefusedPuts++ == 0) Host::Raise(kErrNoMemory);
    reinterpret_cast<cosobj::DictPut::Proc>(gServedDictPut)(dict, key, value);
  });
  const unsigned failures = gZoneSaveFailures;
  const std::string saved = Save("partly.pdf");
  cos.Serve<cosobj::DictPut>(reinterpret_cast<cosobj::DictPut::Proc>(gServedDictPut));
  EXPECT_EQ(TakeMessageBoxes(),
            (std::vector<std::string>{"Error loading annots!",  // the file's malformed zones
                                      "Error saving annots! Zones not saved on page 1."}));
  EXPECT_EQ(gZoneSaveFailures, failures + 1);

  mirror = Open(saved);
  EXPECT_EQ(Ids(*mirror->GetPage(0)), (std::vector<int>{1, 2}));  // the file's zones, not lost
  EXPECT_EQ(Ids(*mirror->GetPage(2)), std::vector<int>{});        // rewritten without its zone
  EXPECT_EQ(CallHost<cosobj::Type>(StoredArray(1)), kCosArray);
}

TEST_F(StoredZoneTest, ASaveWhileTheHostStartsWritesNoZones) {
  Open(kPagesPdf);
  gHostReady = false;
  Open(Save("early.pdf"));
  for (int page = 0; page < 10; ++page) EXPECT_TRUE(IsNullCosValue(StoredArray(page))) << page;
}

TEST_F(StoredZoneTest, RemovingAllZonesTakesOnlyZonesAndDropsTheSelectionFirst) {
  struct Case {
    const char* what;
    bool zoneSelected;
    bool toolActive;
  };
  const Case cases[] = {{"nothing selected", false, false},
                        {"a zone selected", true, false},
                        {"the tool's empty selection", false, true},
                        {"a zone selected with the tool active", true, true}};
  const Atom ours = AtomOf(gSelServerName.c_str());
  for (const Case& c : cases) {
    CPDFDoc* mirror = Open(kStoredPdf);  // zones 1 and 2 on page 0, zone 3 on page 2
    auto* other =
        new CZoneAnnot(FixedFromInt(1), FixedFromInt(9), FixedFromInt(9), FixedFromInt(1));
    other->SetIntValue("ZoneType", 5);  // an annotation object of our subtype that is no zone
    mirror->GetPage(0)->AddAnnot(other, -1);
    const std::size_t blocks = test.host().LiveBlocks();
    if (c.toolActive) SetCurrentAnnot(view, new CZoneAnnot(0, 0, 0, 0));
    if (c.zoneSelected) {
      CallHost<acroview::SetSelection>(
          view, ours, CreateAnnotSelection(mirror->GetPage(2)->GetAnnot(0)), HostBool{1});
    }
    EXPECT_TRUE(RemoveAllZones()) << c.what;
    EXPECT_EQ(mirror->GetPage(0)->GetAnnotCount(), 1) << c.what;
    EXPECT_EQ(mirror->GetPage(0)->GetAnnot(0), other) << c.what;
    EXPECT_EQ(mirror->GetPage(2)->GetAnnotCount(), 0) << c.what;
    EXPECT_EQ(CallHost<acroview::SelectionType>(view), 0) << c.what;
    EXPECT_EQ(test.host().LiveBlocks(), blocks) << c.what;
    SetCurrentAnnot(view, nullptr);
  }
  Close();
  EXPECT_FALSE(RemoveAllZones());
}

}  // namespace
