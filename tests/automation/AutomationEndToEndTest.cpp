// vesk-dde driving a vesk-host in serve mode, as a user's script would: the host runs the real
// plug-in, the client is another process.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "filters/BmpReader.h"
#include "tests/filters/JpegCheck.h"
#include "tests/support/CommandRun.h"
#include "tests/support/GoldenFile.h"
#include "tests/support/RtfStructure.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ServingHost.h"

namespace {

const std::string kExamples = VESK_TEST_PDF_DIR "/../../examples/";

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class AutomationEndToEndTest : public ::testing::Test {
 protected:
  AutomationEndToEndTest() {
    if (const char* tmp = std::getenv("TMPDIR")) savedTmp_ = tmp;
    setenv("TMPDIR", folder.path().c_str(), 1);  // the reply file goes there, for host and client
  }
  ~AutomationEndToEndTest() override {
    if (savedTmp_.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", savedTmp_.c_str(), 1);
  }

  ScratchFolder folder;

 private:
  std::string savedTmp_;
};

TEST_F(AutomationEndToEndTest, ZonesAreMadeExtractedSavedAndReloaded) {
  const std::string copy = folder.File("columns.pdf");
  std::filesystem::copy_file(kExamples + "columns.pdf", copy);
  const std::string first = folder.File("out/columns.txt"), again = folder.File("out/again.txt");
  std::filesystem::create_directory(folder.File("out"));
  ServingHost host(folder);
  ASSERT_TRUE(host.Ready());

  const CommandRun run = RunClient(
      host.socket(), {"openpdf;" + copy + ";qrn;", "getnumpages;", "getpagecropbox;1;",
                      "set;0;10;10;50;90;1;150;3;qrn;", "setex;0;50.5;10;90;90;1;150;3;qrn;",
                      "extract;0;" + first + ";qrn;"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output,
            "openpdf;" + copy +
                ";qrn;: acknowledged\n"
                "getnumpages;: acknowledged\n2\n"
                "getpagecropbox;1;: acknowledged\n0.000000 792.000000 612.000000 0.000000\n"
                "set;0;10;10;50;90;1;150;3;qrn;: acknowledged\n"
                "setex;0;50.5;10;90;90;1;150;3;qrn;: acknowledged\n"
                "extract;0;" +
                first + ";qrn;: acknowledged\n");
  EXPECT_TRUE(MatchesGolden("automation/columns.txt", FileText(first)));

  // Refused extractions: a JPEG of two text zones (logged beside the output, in a folder made for
  // it), a format that does not exist and a path too long for the system.
  const std::string jpeg = "extract;2;" + folder.File("new/a.jpg") + ";qrn;";
  const std::string unknown = "extract;7;" + folder.File("out/b.txt") + ";qrn;";
  const std::string tooLong = "extract;0;" + folder.File(std::string(260, 'x')) + ";qrn;";
  const CommandRun refused = RunClient(host.socket(), {jpeg, unknown, tooLong, "closepdf;1;qrn;"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.output, jpeg + ": not acknowledged\n" + unknown + ": not acknowledged\n" +
                                tooLong + ": not acknowledged\nclosepdf;1;qrn;: acknowledged\n");
  EXPECT_EQ(FileText(folder.File("new/a.log")),
            "\r\nError: More than one zone selected or the current zone is not a graphic zone");
  EXPECT_FALSE(std::filesystem::exists(folder.File("new/a.jpg")));

  // The zones were saved into the copy: opened again, they extract the same text.
  // Without zones the extraction makes nothing and says so; without a document the query fails.
  const std::string empty = "extract;0;" + folder.File("out/empty.txt") + ";qrn;";
  const std::string extractAgain = "extract;0;" + again + ";qrn;";
  const CommandRun reload =
      RunClient(host.socket(), {"openpdf;" + copy + ";qrn;", extractAgain, "removeallzones;", empty,
                                "closeallpdfs;0;qrn;", "getnumpages;"});
  EXPECT_EQ(reload.status, 1) << reload.output;
  EXPECT_NE(reload.output.find(extractAgain + ": acknowledged\n"), std::string::npos)
      << reload.output;
  EXPECT_NE(reload.output.find(empty + ": not acknowledged\n"), std::string::npos) << reload.output;
  EXPECT_NE(reload.output.find("getnumpages;: not acknowledged\n"), std::string::npos)
      << reload.output;
  EXPECT_EQ(FileText(again), FileText(first));
  EXPECT_FALSE(std::filesystem::exists(folder.File("out/empty.txt")));
  EXPECT_EQ(host.Stop(), 0);
}

// The alphanumeric words of a text, in order; unrtf's own header lines ("###") are left out.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string line;
  std::istringstream lines(text);
  while (std::getline(lines, line)) {
    if (line.starts_with("###")) continue;
    std::string word;
    for (char c : line + ' ') {
      if (std::isalnum(static_cast<unsigned char>(c))) {
        word += c;
      } else if (!word.empty()) {
        words.push_back(word);
        word.clear();
      }
    }
  }
  return words;
}

// Real pages: a text zone and a table zone, each extracted as text and as RTF ("extract;1;"); the
// RTF read back by unrtf gives the same words as the text.
TEST_F(AutomationEndToEndTest, RtfOfATextZoneAndATableZoneReadsBackAsTheirText) {
  struct Case {
    const char* document;
    const char*
        zone;  // "set" fields: page, left, bottom, right, top (percent), type 1 flow or 3 table
  };
  const Case cases[] = {{"12s0324.pdf", "0;0;88;100;97;1"},
                        {"spanning_cells.pdf", "0;0;40;100;92;3"}};
  ServingHost host(folder);
  ASSERT_TRUE(host.Ready());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    const std::string pdf = std::string(VESK_CORPUS_DIR) + "/" + c.document;
    if (!std::filesystem::exists(pdf)) GTEST_SKIP() << "no corpus document " << pdf;
    const std::string copy = folder.File(c.document);
    std::filesystem::copy_file(pdf, copy);
    const std::string text = folder.File("out.txt"), rtf = folder.File("out.rtf");
    const CommandRun run =
        RunClient(host.socket(),
                  {"openpdf;" + copy + ";qrn;", std::string("set;") + c.zone + ";150;3;qrn;",
                   "extract;0;" + text + ";qrn;", "extract;1;" + rtf + ";qrn;", "closepdf;0;qrn;"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(CheckRtfStructure(FileText(rtf)), "");
    // unrtf writes the pictures it finds into its working folder.
    const CommandRun unrtf =
        RunCommand("cd '" + folder.path().string() + "' && unrtf --text '" + rtf + "'");
    ASSERT_EQ(unrtf.status, 0) << unrtf.output;
    const std::vector<std::string> words = Words(FileText(text));
    EXPECT_GT(words.size(), 50u);
    EXPECT_EQ(Words(unrtf.output), words);
  }
  EXPECT_EQ(host.Stop(), 0);
}

TEST_F(AutomationEndToEndTest, TheClientReportsAHostThatIsNotThere) {
  const CommandRun run = RunClient(folder.File("none.sock"), {"getnumpages;"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("none.sock"), std::string::npos) << run.output;
  EXPECT_EQ(RunClient(folder.File("none.sock"), {}).status, 2);
}

TEST_F(AutomationEndToEndTest, GraphicZonesGiveBitmapsAndJpegs) {
  const std::string copy = folder.File("rects.pdf");
  std::filesystem::copy_file(VESK_TEST_PDF_DIR "/rects.pdf", copy);
  std::filesystem::create_directories(folder.File("out/taken.jpg"));
  const std::string bmp = folder.File("out/zone.bmp"), jpg = folder.File("out/zone.jpg");
  ServingHost host(folder);
  ASSERT_TRUE(host.Ready());
  // A graphic zone (type code 4) at 72 dpi and 24 bits over the corner where the blocks meet
  // (x 84..132, y 34..66 of the 300 x 200 page: percentages of 300 and 200), whose edges fall on
  // the JPEG's 16-pixel blocks; format 1 turns ".txt" into ".bmp", format 2 into ".jpg".
  const std::string failing = "extract;2;" + folder.File("out/taken.txt") + ";qrn;";
  const CommandRun run =
      RunClient(host.socket(), {"openpdf;" + copy + ";qrn;", "set;0;28;17;44;33;4;72;3;qrn;",
                                "extract;1;" + folder.File("out/zone.txt") + ";qrn;",
                                "extract;2;" + folder.File("out/zone.txt") + ";qrn;", failing});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find(failing + ": not acknowledged\n"), std::string::npos) << run.output;

  CBmpReader reader;
  int width = 0, height = 0;
  const std::vector<std::uint8_t> pixels = reader.ReadBmpFile(bmp, &width, &height);
  EXPECT_EQ(reader.Status(), "OK");
  ASSERT_EQ(width, 48);
  ASSERT_EQ(height, 32);
  const auto at = [&](int x, int y) {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
    return std::vector<int>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(at(8, 8), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(at(32, 8), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ(at(8, 24), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(at(32, 24), (std::vector<int>{255, 255, 255}));

  const DecodedJpeg decoded = DecodeJpeg(jpg);
  EXPECT_EQ(decoded.width, 48);
  EXPECT_EQ(decoded.height, 32);
  EXPECT_TRUE(decoded.baseline);
  EXPECT_TRUE(decoded.standardTablesAt75);
  EXPECT_GE(Psnr(pixels, decoded.pixels), 30.0);

  // The JPEG that could not take the folder's place left it, and no temporary file stayed.
  EXPECT_TRUE(std::filesystem::is_directory(folder.File("out/taken.jpg")));
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.File("out")))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"taken.jpg", "zone.bmp", "zone.jpg"}));

  // A text zone (type code 1) and the graphic zone: format 0 writes the text.
  const std::string mixed = folder.File("out/mixed.txt");
  const CommandRun text = RunClient(
      host.socket(),
      {"set;0;0;80;60;100;1;72;3;qrn;", "extract;0;" + mixed + ";qrn;", "closepdf;0;qrn;"});
  EXPECT_EQ(text.status, 0) << text.output;
  EXPECT_NE(FileText(mixed).find("Coloured blocks"), std::string::npos) << FileText(mixed);
  EXPECT_EQ(host.Stop(), 0);
}

}  // namespace
