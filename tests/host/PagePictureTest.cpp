// vesk-host's picture of a page view: the page as the engine paints it, with the zones the plug-in
// draws over it, compared with pdftoppm's rendering of the same page at the same resolution.
#include <gtest/gtest.h>
#include <mupdf/fitz.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/Gdi.h"
#include "platform/win/Registry.h"
#include "tests/support/CommandRun.h"
#include "tests/support/ScratchFolder.h"

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // rows from the top
  ColorRef At(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return MakeRgb(p[0], p[1], p[2]);
  }
};

// Any picture the engine reads (PNG, PPM), as RGB; empty when it cannot.
Picture ReadPicture(const std::string& path) {
  Picture picture;
  fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  fz_image* volatile image = nullptr;
  fz_pixmap* volatile pixmap = nullptr;
  fz_try(ctx) {
    image = fz_new_image_from_file(ctx, path.c_str());
    pixmap = fz_get_pixmap_from_image(ctx, image, nullptr, nullptr, nullptr, nullptr);
    if (fz_pixmap_components(ctx, pixmap) == 3 && fz_pixmap_alpha(ctx, pixmap) == 0) {
      picture.width = fz_pixmap_width(ctx, pixmap), picture.height = fz_pixmap_height(ctx, pixmap);
      const unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
      for (int y = 0; y < picture.height; ++y) {
        const unsigned char* row = samples + y * fz_pixmap_stride(ctx, pixmap);
        picture.rgb.insert(picture.rgb.end(), row, row + 3 * picture.width);
      }
    }
  }
  fz_always(ctx) {
    fz_drop_pixmap(ctx, pixmap);
    fz_drop_image(ctx, image);
  }
  fz_catch(ctx) { picture = {}; }
  fz_drop_context(ctx);
  return picture;
}

bool Close(ColorRef a, ColorRef b) {
  for (int shift : {0, 8, 16}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
        48)
      return false;
  }
  return true;
}

// A zone as the script draws it, in points, and where it lands at 150 %: 1.5 pixels a point, the
// page's top at the window's top.
struct Zone {
  const char* key;  // the key that gives it its type, if not text
  int left, bottom, right, top;
  ColorRef color;  // the preferences' default colour of the type
  int DeviceLeft() const { return left * 3 / 2; }
  int DeviceTop() const { return (792 - top) * 3 / 2; }
  int DeviceRight() const { return right * 3 / 2; }
  int DeviceBottom() const { return (792 - bottom) * 3 / 2; }
  // The outline's band (a selected zone's is 3 pixels thick, with 10-pixel handles at its corners)
  // and the label's line along the top.
  bool Covers(int x, int y) const {
    const int l = DeviceLeft(), t = DeviceTop(), r = DeviceRight(), b = DeviceBottom();
    if (x < l - 1 || x > r || y < t - 1 || y > b) return false;
    const bool band = x < l + 3 || x >= r - 3 || y < t + 3 || y >= b - 3;
    const bool corner = (x < l + 10 || x >= r - 10) && (y < t + 10 || y >= b - 10);
    return band || corner || y < t + 16;
  }
};

// The table in the table's colour, its paragraph as text, the side label as a graphic; the table is
// drawn last, so it is the selected zone and shows its highlight.
const std::vector<Zone> kZones = {
    {"g", 60, 548, 88, 710, MakeRgb(0x00, 0x80, 0x80)},
    {"", 90, 468, 560, 530, MakeRgb(0x00, 0x80, 0x00)},
    {"t", 90, 548, 550, 710, MakeRgb(0x00, 0x00, 0x80)},
};

class PagePictureTest : public ::testing::Test {
 protected:
  // Zones drawn with the tool are text zones until a key changes them.
  PagePictureTest() {
    folder.Write("english.dic", "apple\n");
    setenv("VESK_REGISTRY", folder.File("registry").c_str(), 1);
    WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\QRN\\Vesk\\Zones", "DefaultZone",
                       RegistryDword(1));
    unsetenv("VESK_REGISTRY");
  }

  CommandRun RunHost(const std::string& script) {
    folder.Write("script", script);
    return RunCommand(std::string(VESK_HOST_PATH) + " --registry " + folder.File("registry") +
                      " --install " + folder.path().string() + " --script " +
                      folder.File("script"));
  }

  ScratchFolder folder;
};

TEST_F(PagePictureTest, ThePageIsTheEnginesAndTheZonesAreDrawnOverIt) {
  const std::string pdf = std::string(VESK_EXAMPLES_DIR) + "/table.pdf";
  std::string script = "open " + pdf + "\nzoom 150\nbutton QRNC:VeskZoneButton\n";
  for (const Zone& z : kZones) {
    // A click on empty page clears the selection, so the zone drawn next is selected.
    script += "click 1 300 100\ndrag 1 " + std::to_string(z.left) + " " + std::to_string(z.top) +
              " " + std::to_string(z.right) + " " + std::to_string(z.bottom) + "\n" +
              (*z.key != '\0' ? std::string("key ") + z.key + "\n" : "");
  }
  const CommandRun run = RunHost(script + "picture 1 " + folder.File("view.png") + "\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const CommandRun poppler =
      RunCommand("pdftoppm -r 108 -f 1 -l 1 -singlefile " + pdf + " " + folder.File("poppler"));
  ASSERT_EQ(poppler.status, 0) << poppler.output;
  const Picture ours = ReadPicture(folder.File("view.png"));
  const Picture theirs = ReadPicture(folder.File("poppler.ppm"));
  ASSERT_EQ(ours.width, 918);
  ASSERT_EQ(ours.height, 1188);
  ASSERT_EQ(theirs.width, ours.width);
  ASSERT_EQ(theirs.height, ours.height);

  long compared = 0, agreeing = 0;
  for (int y = 0; y < ours.height; ++y) {
    for (int x = 0; x < ours.width; ++x) {
      if (std::any_of(kZones.begin(), kZones.end(), [&](const Zone& z) { return z.Covers(x, y); }))
        continue;
      ++compared;
      if (Close(ours.At(x, y), theirs.At(x, y))) ++agreeing;
    }
  }
  EXPECT_GE(agreeing * 100, compared * 95) << agreeing << " of " << compared;

  // Each edge of each zone: a dotted line of the zone's colour (a selected zone's thick outline
  // under it makes the whole edge that colour).
  for (const Zone& z : kZones) {
    const int l = z.DeviceLeft(), t = z.DeviceTop(), r = z.DeviceRight() - 1,
              b = z.DeviceBottom() - 1;
    const struct {
      const char* name;
      int x0, y0, x1, y1;
    } edges[] = {
        {"left", l, t, l, b}, {"top", l, t, r, t}, {"right", r, t, r, b}, {"bottom", l, b, r, b}};
    for (const auto& e : edges) {
      SCOPED_TRACE(std::string(z.key) + " " + e.name);
      int on = 0, all = 0;
      for (int y = e.y0; y <= e.y1; ++y)
        for (int x = e.x0; x <= e.x1; ++x, ++all) on += ours.At(x, y) == z.color;
      EXPECT_GE(on * 100, all * 45) << on << " of " << all;
      if (&z != &kZones.back()) {
        EXPECT_LE(on * 100, all * 60) << on << " of " << all;
      }
    }
  }
}

// Each refusal fails the command with its reason, and no file is left behind.
TEST_F(PagePictureTest, BadPagesFilesAndViewSettingsAreRefused) {
  const struct {
    std::string command, reason;
  } cases[] = {
      {"picture 0 " + folder.File("a.png"), "needs a page of the document (1 to 1) and a file"},
      {"picture 2 " + folder.File("a.png"), "needs a page of the document (1 to 1) and a file"},
      {"picture 1", "needs a page of the document (1 to 1) and a file"},
      {"picture 1 " + folder.File("none/a.png"), "cannot write " + folder.File("none/a.png")},
      {"zoom 0", "needs a percentage from 1 to 6400"},
      {"rotate 45", "needs 0, 90, 180 or 270"},
  };
  for (const auto& c : cases) {
    const CommandRun run =
        RunHost("open " + std::string(VESK_TEST_PDF_DIR) + "/hello.pdf\n" + c.command + "\n");
    EXPECT_EQ(run.status, 1) << c.command;
    EXPECT_NE(run.output.find(c.command + ": " + c.reason + "\n"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder.File("a.png"))) << c.command;
  }
}

// A drawing the host ends at its deadline says so, as one the program fails does
// (DrawingProgramPlaceTest), rather than give a number.
TEST_F(PagePictureTest, ADrawingPastTheRenderBudgetSaysSo) {
  const std::string picture = folder.File("a.png");
  const CommandRun run =
      RunCommand(std::string(VESK_HOST_PATH) + " --registry " + folder.File("registry") +
                 " --install " + folder.path().string() + " --render-budget 1 'open " +
                 VESK_TEST_PDF_DIR + "/form-tree.pdf' 'picture 1 " + picture + "'");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(
      run.output.find("picture 1 " + picture + ": page 1: it took longer than the render budget\n"),
      std::string::npos)
      << run.output;
  EXPECT_FALSE(std::filesystem::exists(picture));
}

}  // namespace
