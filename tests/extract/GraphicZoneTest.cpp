#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "filters/GraphicZoneRender.h"
#include "layout/ContentElement.h"
#include "platform/win/ScreenDC.h"
#include "tests/extract/ExtractFixture.h"
#include "tests/support/DrawingBudget.h"
#include "tests/support/FolderListing.h"
#include "tests/support/HostileDrawings.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StopAtQuestion.h"

namespace {

constexpr ColorRef kRed = MakeRgb(255, 0, 0), kGreen = MakeRgb(0, 255, 0),
                   kBlue = MakeRgb(0, 0, 255);
constexpr ColorRef kWhite = MakeRgb(255, 255, 255);

// rects.pdf: page 0 upright, pages 1, 2 and 3 turned by 90, 180 and 270 degrees; the zone covers
// x 0..201, y 0..100, a red, a green, a blue block and white paper in its quarters.
class GraphicZoneTest : public ExtractTest {
 protected:
  explicit GraphicZoneTest(const char* pdf = VESK_TEST_PDF_DIR "/rects.pdf") : ExtractTest(pdf) {}

  CZoneAnnot* Zone(int page, int resolution, int customRes, int depth) {
    return Zone(page, {0, 100, 201, 0}, resolution, customRes, depth);
  }
  // A zone at page points {left, top, right, bottom}.
  CZoneAnnot* Zone(int page, const std::array<int, 4>& at, int resolution, int customRes,
                   int depth) {
    CZoneAnnot* zone = AddZone(page, at[0], at[1], at[2], at[3], ZONE_GRAPHIC);
    zone->SetIntValue("Resolution", resolution);
    if (customRes != -1) zone->SetIntValue("CustomRes", customRes);
    zone->SetIntValue("ColorDepth", depth);
    return zone;
  }

  // The colour of the pixel at (x, y) from the top of the image item.
  static ColorRef ColorAt(const CPageImage& image, int x, int y) {
    int size = 0;
    const unsigned char* data = image.GetData(&size);
    const int rowBytes = size / image.Height;
    const unsigned char* row = data + (image.Height - 1 - y) * rowBytes;
    if (image.ColorKind == COLOR_RGB) return MakeRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    const int bits = image.BitsPerComponent, perByte = 8 / bits;
    const int index = (row[x / perByte] >> (8 - bits * (x % perByte + 1))) & ((1 << bits) - 1);
    const std::uint32_t entry = image.GetPalette()[index];
    return MakeRgb((entry >> 16) & 0xFF, (entry >> 8) & 0xFF, entry & 0xFF);
  }
};

struct Rendered {
  int answer = 0;
  std::unique_ptr<CContentImage> item;
};

Rendered Render(CZoneAnnot* zone) {
  CItemList output;
  Rendered result;
  result.answer = RenderGraphicZone(zone, output);
  if (!output.IsEmpty())
    result.item.reset(static_cast<CContentImage*>(output.GetAt(output.GetHeadPosition())));
  EXPECT_LE(output.GetCount(), 1);
  return result;
}

TEST_F(GraphicZoneTest, ZonesRenderAtTheirResolutionDepthAndTurn) {
  struct Case {
    const char* what;
    int page, resolution, customRes, depth;
    int width, height, bits, kind, entries, rowBytes;
    // Colours at the middle of the top-left, top-right, bottom-left and bottom-right quarters.
    ColorRef quarters[4];
  };
  // clang-format off
  const Case cases[] = {
      {"72 dpi, 24 bits", 0, RES_CUSTOM, 72, DEPTH_24, 201, 100, 8, COLOR_RGB, 0, 604, {kRed, kGreen, kBlue, kWhite}},
      {"144 dpi, 24 bits", 0, RES_CUSTOM, 144, DEPTH_24, 402, 200, 8, COLOR_RGB, 0, 1208, {kRed, kGreen, kBlue, kWhite}},
      {"the view's zoom", 0, RES_ZOOM, -1, DEPTH_24, 201, 100, 8, COLOR_RGB, 0, 604, {kRed, kGreen, kBlue, kWhite}},
      {"a custom resolution of 0 is the zoom", 0, RES_CUSTOM, 0, DEPTH_24, 201, 100, 8, COLOR_RGB, 0, 604,
       {kRed, kGreen, kBlue, kWhite}},
      {"a negative custom resolution is the zoom", 0, RES_CUSTOM, -30, DEPTH_24, 201, 100, 8, COLOR_RGB, 0, 604,
       {kRed, kGreen, kBlue, kWhite}},
      {"8 bits", 0, RES_CUSTOM, 72, DEPTH_8, 201, 100, 8, COLOR_PALETTE, 256, 204, {kRed, kGreen, kBlue, kWhite}},
      {"4 bits", 0, RES_CUSTOM, 72, DEPTH_4, 201, 100, 4, COLOR_PALETTE, 16, 104, {kRed, MakeRgb(0, 255, 0), kBlue, kWhite}},
      {"1 bit", 0, RES_CUSTOM, 72, DEPTH_1, 201, 100, 1, COLOR_PALETTE, 2, 28, {0, 0, 0, kWhite}},
      {"an unknown depth is 8 bits", 0, RES_CUSTOM, 72, 7, 201, 100, 8, COLOR_PALETTE, 256, 204,
       {kRed, kGreen, kBlue, kWhite}},
      {"a page turned by 90 degrees", 1, RES_CUSTOM, 72, DEPTH_24, 100, 201, 8, COLOR_RGB, 0, 300,
       {kBlue, kRed, kWhite, kGreen}},
      {"turned, 144 dpi", 1, RES_CUSTOM, 144, DEPTH_24, 200, 402, 8, COLOR_RGB, 0, 600, {kBlue, kRed, kWhite, kGreen}},
      {"a page turned by 180 degrees", 2, RES_CUSTOM, 72, DEPTH_24, 201, 100, 8, COLOR_RGB, 0, 604,
       {kWhite, kBlue, kGreen, kRed}},
      {"a page turned by 270 degrees", 3, RES_CUSTOM, 72, DEPTH_24, 100, 201, 8, COLOR_RGB, 0, 300,
       {kGreen, kWhite, kRed, kBlue}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rendered rendered = Render(Zone(c.page, c.resolution, c.customRes, c.depth));
    ASSERT_EQ(rendered.answer, 1);
    ASSERT_NE(rendered.item, nullptr);
    const CPageImage& image = rendered.item->Image;
    EXPECT_EQ(image.Width, c.width);
    EXPECT_EQ(image.Height, c.height);
    EXPECT_EQ(image.BitsPerComponent, c.bits);
    EXPECT_EQ(image.ColorKind, c.kind);
    EXPECT_EQ(image.PaletteCount, c.entries);
    int paletteCount = 0;
    image.GetPalette(&paletteCount);
    EXPECT_EQ(paletteCount, c.entries);
    EXPECT_EQ(image.RowAlignment, 32);
    int size = 0;
    image.GetData(&size);
    EXPECT_EQ(size, c.rowBytes * c.height);
    EXPECT_FLOAT_EQ(rendered.item->Width, 201.0f / 72);
    EXPECT_FLOAT_EQ(rendered.item->Height, 100.0f / 72);
    const int w = image.Width, h = image.Height;
    EXPECT_EQ(ColorAt(image, w / 4, h / 4), c.quarters[0]);
    EXPECT_EQ(ColorAt(image, 3 * w / 4, h / 4), c.quarters[1]);
    EXPECT_EQ(ColorAt(image, w / 4, 3 * h / 4), c.quarters[2]);
    EXPECT_EQ(ColorAt(image, 3 * w / 4, 3 * h / 4), c.quarters[3]);
  }
  EXPECT_EQ(LiveGlobalBlocks(), 0u);
}

TEST_F(GraphicZoneTest, TheViewsZoomScalesAZoneWithoutResolution) {
  test.host().Views().Find(view).PageView().SetZoom(2);
  EXPECT_EQ(CallHost<acroview::PageViewZoom>(pageView), 2 * 65536);
  const Rendered rendered = Render(Zone(0, RES_ZOOM, -1, DEPTH_24));
  ASSERT_EQ(rendered.answer, 1);
  EXPECT_EQ(rendered.item->Image.Width, 402);
  EXPECT_EQ(rendered.item->Image.Height, 200);
  // A custom resolution does not depend on the zoom: 2 x 72 / 144 device pixels per inch.
  const Rendered custom = Render(Zone(0, RES_CUSTOM, 72, DEPTH_24));
  EXPECT_EQ(custom.item->Image.Width, 201);
}

void NoDeviceInch(PageViewHandle, const FixedRect*, DeviceRect* device) {
  *device = DeviceRect{10, 10, 10, 20};
}

TEST_F(GraphicZoneTest, ZonesThatCannotBeRenderedAppendNothing) {
  CZoneAnnot* detached = new CZoneAnnot(0, 100 * 65536, 100 * 65536, 0);
  detached->SetIntValue("ZoneType", ZONE_GRAPHIC);
  EXPECT_EQ(Render(detached).answer, 0);  // no page
  delete detached;
  EXPECT_EQ(Render(Zone(0, RES_CUSTOM, 1000000, DEPTH_24)).answer, 0);  // more than 2^31 - 1 bytes
  const auto toDevice = HostEntryProc<acroview::PageToDeviceRect>();
  test.host().Served(TableId::AcroView).Serve<acroview::PageToDeviceRect>(&NoDeviceInch);
  EXPECT_EQ(Render(Zone(0, RES_CUSTOM, 72, DEPTH_24)).answer, 0);
  test.host().Served(TableId::AcroView).Serve<acroview::PageToDeviceRect>(toDevice);
  EXPECT_EQ(test.host().FrameDepth(), 0u);
  EXPECT_EQ(LiveGlobalBlocks(), 0u);
}

TEST_F(GraphicZoneTest, TheHostPaintsOnlyTheUpdateAreaOverWhitePaper) {
  DeviceContext screen = GetScreenDC();
  GdiHandle bitmap = CreateCompatibleBitmap(screen, 300, 200);
  ReleaseScreenDC(screen);
  DeviceContext dc = CreateMemoryDC();
  SelectGdiObject(dc, bitmap);
  const DocHandle doc = CallHost<acroview::ViewDocument>(view);
  const PageHandle page = CallHost<pdmodel::AcquirePage>(doc, 0);
  // Page space to device pixels, one point to a pixel, y downwards from the page's top (200).
  const FixedMatrix flip{65536, 0, 0, -65536, 0, 200 * 65536};
  const FixedRect area{100 * 65536, 100 * 65536, 250 * 65536, 0};  // green, paper, and beyond
  CallHost<pdmodel::DrawPageContents>(page, nullptr, dc, nullptr, &flip, &area, 0, nullptr);
  EXPECT_EQ(PixelAt(dc, 150, 125), kGreen);
  EXPECT_EQ(PixelAt(dc, 150, 175), kWhite);
  EXPECT_EQ(PixelAt(dc, 240, 175), kWhite);  // paper outside the blocks
  EXPECT_EQ(PixelAt(dc, 50, 125), 0u);       // red block, outside the area: not drawn
  EXPECT_EQ(PixelAt(dc, 260, 175), 0u);
  EXPECT_EQ(PixelAt(dc, 150, 50), 0u);
  CallHost<pdmodel::ReleasePage>(page);
  DeleteMemoryDC(dc);
  DeleteGdiObject(bitmap);
}

TEST_F(GraphicZoneTest, ACopiedZoneIsTheSavedBitmapWithoutItsFileHeader) {
  Select({Zone(0, RES_CUSTOM, 72, DEPTH_8)});
  Extract(kCommandCopyZones);
  EXPECT_EQ(ClipboardFormats(), std::vector<unsigned>{kClipboardDib});
  const std::optional<std::string> dib = ClipboardData(kClipboardDib);
  ASSERT_TRUE(dib.has_value());
  ScriptDialogAnswer({kFileDialogAnswer, {DialogStep::ChooseFile(folder.File("zone.bmp"), 1)}});
  Extract(kCommandSaveZones);
  const std::string bmp = folder.Read("zone.bmp");
  ASSERT_GT(bmp.size(), 14u + 40u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(bmp.substr(14), *dib);
  EXPECT_EQ(static_cast<std::uint8_t>((*dib)[0]), 40);  // the information header's size
  EXPECT_EQ(bmp.size(), 14u + 40u + 256u * 4u + 204u * 100u);
}

// A stop that comes while a graphic zone's bitmap is converted or its file written saves nothing:
// no file at the output's name and none beside it, and no step after the stop runs.
TEST_F(GraphicZoneTest, AStopInTheBitmapsConversionOrWriteSavesNothing) {
  const auto save = [&] {
    ScriptDialogAnswer({kFileDialogAnswer, {DialogStep::ChooseFile(folder.File("zone.bmp"), 1)}});
    Extract(kCommandSaveZones);
  };
  Select({Zone(0, RES_CUSTOM, 72, DEPTH_8)});
  int questions = 0;
  {
    const StopAtQuestion never(0);
    save();
    questions = never.Questions();
  }
  ASSERT_TRUE(std::filesystem::remove(folder.File("zone.bmp")));
  const auto before = FolderListing(folder.path());
  // In the first band of the drawn bitmap's conversion, in the rows of the file's bitmap, and
  // before the file's last piece.
  for (const int stopAt : {1, questions / 2, questions}) {
    SCOPED_TRACE(testing::Message() << "stop at question " << stopAt << " of " << questions);
    const StopAtQuestion stop(stopAt);
    save();
    // The run may look once more, to say why it wrote nothing.
    EXPECT_LE(stop.Questions(), stopAt + 1) << "a step ran after the stop";
    EXPECT_EQ(FolderListing(folder.path()), before);
  }
}

// large-page.pdf: a red and a blue block side by side at x 2500..2700, y 2500..2600 of a page of
// 3000 points square.
class FarZoneTest : public GraphicZoneTest {
 protected:
  FarZoneTest() : GraphicZoneTest(VESK_TEST_PDF_DIR "/large-page.pdf") {}

  CZoneAnnot* Zone(int resolution, int customRes) {
    return GraphicZoneTest::Zone(0, {2500, 2600, 2700, 2500}, resolution, customRes, DEPTH_24);
  }
};

TEST_F(FarZoneTest, AZoneWhosePixelOffsetLeavesTheFixedRangeIsRefusedNotBlack) {
  struct Case {
    const char* what;
    int zoom, resolution, customRes;
    int width, height;  // 0: refused
  };
  const Case cases[] = {
      {"600 dpi", 1, RES_CUSTOM, 600, 1667, 834},
      {"1200 dpi: the top edge lies 43,333 pixels down", 1, RES_CUSTOM, 1200, 0, 0},
      {"a zoom of 1000 %", 10, RES_ZOOM, -1, 2000, 1000},
      {"a zoom of 2000 %", 20, RES_ZOOM, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test.host().Views().Find(view).PageView().SetZoom(c.zoom);
    const Rendered rendered = Render(Zone(c.resolution, c.customRes));
    if (c.width == 0) {
      EXPECT_EQ(rendered.answer, 0);
      EXPECT_EQ(rendered.item, nullptr);
      continue;
    }
    ASSERT_EQ(rendered.answer, 1);
    const CPageImage& image = rendered.item->Image;
    EXPECT_EQ(image.Width, c.width);
    EXPECT_EQ(image.Height, c.height);
    EXPECT_EQ(ColorAt(image, image.Width / 4, image.Height / 2), kRed);
    EXPECT_EQ(ColorAt(image, 3 * image.Width / 4, image.Height / 2), kBlue);
  }
  EXPECT_EQ(test.host().FrameDepth(), 0u);
  EXPECT_EQ(LiveGlobalBlocks(), 0u);
}

TEST_F(FarZoneTest, CopyingARefusedZoneShowsTheZoneError) {
  Select({Zone(RES_CUSTOM, 1200)});
  Extract(kCommandCopyZones);
  EXPECT_EQ(AlertsOf(test.host()), (Alerts{{kZoneError, kErrorIcon}}));
  EXPECT_TRUE(ClipboardFormats().empty());
}

// form-tree.pdf: forms nested 30 deep, each drawing the next twice, under the line "Form tree".
class FormTreeZoneTest : public GraphicZoneTest {
 protected:
  FormTreeZoneTest() : GraphicZoneTest(VESK_TEST_PDF_DIR "/form-tree.pdf") {}
};

TEST_F(FormTreeZoneTest, AZoneWhoseDrawingRunsPastItsBudgetIsRefusedAndTheTextStillCopies) {
  test.host().Engine().SetRenderBudget(std::chrono::milliseconds(100));
  CZoneAnnot* graphic = Zone(0, RES_CUSTOM, 72, DEPTH_24);
  EXPECT_EQ(Render(graphic).answer, 0);
  Select({graphic});
  Extract(kCommandCopyZones);
  EXPECT_EQ(AlertsOf(test.host()), (Alerts{{kZoneError, kErrorIcon}}));
  Select({AddZone(0, 10, 190, 150, 160)});
  Extract(kCommandCopyZones);
  EXPECT_TRUE(test.host().Alerts().empty());
  EXPECT_EQ(ClipboardData(kClipboardText), "Form tree\r\n" + kSeparator + '\0');
}

// The pages of HostileDrawings.h, each drawn in one engine call that no check inside the engine
// interrupts or by a decoder allocating outside the engine.
struct HostilePage {
  const char* what;
  std::string (*make)();
};

const HostilePage kHostilePages[] = {
    {"MeshOfMillionsOfTriangles", &hostile::MeshOfMillionsOfTriangles},
    {"Type3GlyphFillingWithATiling", &hostile::Type3GlyphFillingWithATiling},
    {"LongPostScriptFunctionShading", &hostile::LongPostScriptFunctionShading},
    {"ProgressiveJpegOf20000Square", &hostile::ProgressiveJpegOf20000Square},
    {"Jpeg2000Of20000Square", &hostile::Jpeg2000Of20000Square},
};

// The page written once into a folder that lasts as long as the tests.
const char* WrittenPage(const HostilePage& page) {
  static const ScratchFolder folder;
  static std::map<std::string, std::string> paths;
  auto [at, added] = paths.try_emplace(page.what, folder.File(std::string(page.what) + ".pdf"));
  if (added) folder.Write(page.what + std::string(".pdf"), page.make());
  return at->second.c_str();
}

class HostileZoneTest : public GraphicZoneTest, public ::testing::WithParamInterface<HostilePage> {
 protected:
  HostileZoneTest() : GraphicZoneTest(WrittenPage(GetParam())) {}
};

// Refused within half a second or a ceiling of 256 MiB beyond the host, as a zone whose drawing
// fails; copying the zone shows the zone error, and the next zone drawn is made.
TEST_P(HostileZoneTest, AZoneWhoseDrawingHasNoEndOrBoundIsRefused) {
  test.host().Engine().SetRenderBudget(std::chrono::milliseconds(500));
  const LoweredDrawingBudget budget(std::size_t{256} << 20);
  CZoneAnnot* graphic = Zone(0, RES_CUSTOM, 72, DEPTH_24);
  EXPECT_EQ(Render(graphic).answer, 0);
  Select({graphic});
  Extract(kCommandCopyZones);
  EXPECT_EQ(AlertsOf(test.host()), (Alerts{{kZoneError, kErrorIcon}}));
  EXPECT_TRUE(ClipboardFormats().empty());
}

INSTANTIATE_TEST_SUITE_P(Pages, HostileZoneTest, ::testing::ValuesIn(kHostilePages),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
