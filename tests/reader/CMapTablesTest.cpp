/*
 * Checks the CMap tables, where InitCMapTables names a folder and LoadCMap reads the file for a
 * numbered slot into a trie of leaves. MapCMapCode then turns input bytes into a CID and the
 * number of bytes it used. Files are written into a scratch folder with CMapText, which declares a
 * one-byte and a two-byte code space and a single-character section before the given cidrange
 * text, with or without the end-of-file marker. The fixture frees the tables after each test, so
 * every test starts with nothing loaded. The smoke test reads installed poppler-data files and is
 * skipped when they are absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reader/CMapTables.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Slot numbers whose files the tests write as 90ms-RKSJ-H and 90ms-RKSJ-V.
constexpr int k90msH = 4;
constexpr int k90msV = 5;

struct Mapped {
  std::int32_t cid;
  int used;
  bool operator==(const Mapped&) const = default;
};

// The vector keeps the bytes alive for the call, and length may be smaller than the vector so
// bounds can be tested.
Mapped Map(int code, std::vector<std::uint8_t> bytes, std::size_t length) {
  Mapped out{};
  out.cid = MapCMapCode(code, bytes.data(), length, out.used);
  return out;
}

Mapped Map(int code, std::vector<std::uint8_t> bytes) { return Map(code, bytes, bytes.size()); }

// Without withEof the text ends at endcmap with no %%EOF line, which LoadCMap treats as
// incomplete.
std::string CMapText(const std::string& ranges, bool withEof = true) {
  return "%!PS-Adobe-3.0 Resource-CMap\n"
         "/CIDInit /ProcSet findresource begin\n"
         "2 begincodespacerange\n<00> <80>\n<8140> <9ffc>\nendcodespacerange\n"
         "1 begincidchar\n<8241> 999\nendcidchar\n" +
         ranges + (withEof ? "endcmap\r\n%%EOF\r\n" : "endcmap\n");
}

class CMapTablesTest : public ::testing::Test {
 protected:
  // The tables are not owned by the fixture, so it frees them when each test ends.
  ~CMapTablesTest() override { FreeCMapTables(); }
  ScratchFolder folder_;
};

// Example: <8140> <817e> 633 maps 0x817e to 633 + 0x3e = 695. <80ff> <8102> 100 crosses from lead
// byte 0x80 to 0x81, giving 0x8100 the CID 101 and 0x8102 the CID 103.
TEST_F(CMapTablesTest, MapsCodesThroughTheLoadedTrie) {
  folder_.Write("90ms-RKSJ-H", CMapText("3 begincidrange\n<20> <7e> 1\n<8140> <817e>  633\n"
                                        "<80ff> <8102> 100\nendcidrange\n"));
  InitCMapTables(folder_.path().string());
  ASSERT_TRUE(LoadCMap(k90msH));

  struct Case {
    std::vector<std::uint8_t> bytes;
    std::size_t length;
    Mapped expected;
  } cases[] = {
      {{0x81, 0x40}, 2, {633, 2}}, {{0x81, 0x7e}, 2, {695, 2}},
      {{0x80, 0xff}, 2, {100, 2}},  // a range split across leaves runs on without gaps
      {{0x81, 0x00}, 2, {101, 2}}, {{0x81, 0x02}, 2, {103, 2}},
      {{0x41, 0x81}, 2, {34, 1}},  // one-byte codes beside two-byte lead bytes
      {{0x82, 0x41}, 2, {0, 1}},   // single-character sections are not read
      {{0x81, 0x40}, 1, {0, 1}},   // never reads past the given length
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Map(k90msH, c.bytes, c.length), c.expected)
        << int(c.bytes[0]) << " " << int(c.bytes[1]);
  }
  // A slot that was never loaded, and slot numbers outside the table (54 and -1), give CID 0 and
  // use no bytes.
  EXPECT_EQ(Map(k90msV, {0x81, 0x40}), (Mapped{0, 0})) << "a slot not loaded";
  EXPECT_EQ(Map(54, {0x81, 0x40}), (Mapped{0, 0}));
  EXPECT_EQ(Map(-1, {0x81, 0x40}), (Mapped{0, 0}));
}

// With no folder initialised, the load fails and two bytes are read as one big-endian number. A
// length of 1 gives only the lead byte, and a length of 0 gives nothing.
TEST_F(CMapTablesTest, WithoutTablesTwoBytesAreReadBigEndian) {
  EXPECT_FALSE(LoadCMap(k90msH));
  EXPECT_EQ(Map(k90msH, {0x82, 0xa0}), (Mapped{0x82a0, 2}));
  EXPECT_EQ(Map(k90msH, {0x82, 0xa0}, 1), (Mapped{0x82, 1}));
  EXPECT_EQ(Map(k90msH, {}, 0), (Mapped{0, 0}));
}

TEST_F(CMapTablesTest, FolderWithOrWithoutTrailingSeparator) {
  folder_.Write("90ms-RKSJ-H", CMapText("1 begincidrange\n<8140> <817e> 633\nendcidrange\n"));
  for (std::string folder : {folder_.path().string(), folder_.path().string() + "/"}) {
    InitCMapTables(folder);
    EXPECT_TRUE(LoadCMap(k90msH)) << folder;
    EXPECT_EQ(Map(k90msH, {0x81, 0x41}), (Mapped{634, 2}));
  }
}

TEST_F(CMapTablesTest, OnlyAFileEndingWithEofCountsAsLoaded) {
  std::string first = "1 begincidrange\n<8140> <817e> 633\nendcidrange\n";
  std::string second = "1 begincidrange\n<8940> <897e> 2000\nendcidrange\n";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"no EOF", CMapText(first, false)},
      {"ends inside a section", CMapText("", false) + "2 begincidrange\n<8140> <817e> 633\n"},
      {"a line over 127 characters", CMapText(first + std::string(130, '%') + "\n")},
  };
  for (const Case& c : cases) {
    // Initialising again for each case forgets the slot loaded in the previous case, so the broken
    // file is read.
    InitCMapTables(folder_.path().string());
    folder_.Write("90ms-RKSJ-H", c.text);
    EXPECT_FALSE(LoadCMap(k90msH)) << c.what;
    EXPECT_EQ(Map(k90msH, {0x81, 0x40}), (Mapped{633, 2})) << c.what << ": ranges read so far stay";

    folder_.Write("90ms-RKSJ-H", CMapText(first + second));
    EXPECT_TRUE(LoadCMap(k90msH)) << c.what << ": the next load reads the file again";
    EXPECT_EQ(Map(k90msH, {0x89, 0x41}), (Mapped{2001, 2})) << c.what;

    std::filesystem::remove(folder_.path() / "90ms-RKSJ-H");
    // The file is gone, yet a slot loaded once reports success without reading it.
    EXPECT_TRUE(LoadCMap(k90msH)) << c.what << ": a loaded file is not read again";
  }
}

TEST_F(CMapTablesTest, LoadEdges) {
  InitCMapTables(folder_.path().string());
  EXPECT_FALSE(LoadCMap(k90msH)) << "missing file";
  EXPECT_FALSE(LoadCMap(3)) << "unnamed slot";
  EXPECT_FALSE(LoadCMap(54));
  folder_.Write("90ms-RKSJ-H", "");
  EXPECT_TRUE(LoadCMap(k90msH)) << "an empty file has nothing to load";
  folder_.Write("Identity-H",
                "1 begincidrange\n<0000> <00ff> 0\nendcidrange\n"
                "1 begincidrange %%EOF\n<0100> <01ff> 256\nendcidrange\n");
  // The %%EOF on the second section header stops the load there, so codes from 0x0100 upward map
  // to nothing.
  EXPECT_TRUE(LoadCMap(0)) << "a line with EOF ends the file, before its section starts";
  EXPECT_EQ(Map(0, {0x00, 0x41}), (Mapped{0x41, 2}));
  EXPECT_EQ(Map(0, {0x01, 0x41}), (Mapped{0, 0}));
}

TEST_F(CMapTablesTest, VerticalCodeLoadsItsHorizontalTwin) {
  folder_.Write("90ms-RKSJ-H", CMapText("1 begincidrange\n<8140> <817e> 633\nendcidrange\n"));
  folder_.Write("90ms-RKSJ-V", CMapText("1 begincidrange\n<8141> <8142> 7887\nendcidrange\n"));
  InitCMapTables(folder_.path().string());
  // Loading the vertical slot also loads the horizontal file: 0x8150 maps through H to 633 + 0x10
  // = 649, while V maps only 0x8141 to 0x8142.
  ASSERT_TRUE(LoadCMap(k90msV));
  EXPECT_EQ(Map(k90msV, {0x81, 0x41}), (Mapped{7887, 2}));
  EXPECT_EQ(Map(k90msV, {0x81, 0x50}), (Mapped{0, 2}));
  EXPECT_EQ(Map(k90msH, {0x81, 0x50}), (Mapped{649, 2}));
}

TEST_F(CMapTablesTest, UnsoundRangesAreRefused) {
  folder_.Write("90ms-RKSJ-H",
                CMapText("8 begincidrange\n"
                         "<8200> <81ff> 1\n"            // end below start
                         "<123456789> <123456789> 1\n"  // more than 8 digits
                         "<8340> <10000> 1\n"           // end does not fit two bytes
                         "<000000> <01ffff> 1\n"        // more leaves than a range may have
                         "<8440> <847e>\n"              // no CID
                         "<854g> <857e> 1\n"            // not hexadecimal
                         "<8640> <867e> 4294967295\n"   // CIDs past the int32 range
                         "<8740> <877e> 5\n"
                         "endcidrange\n"));
  InitCMapTables(folder_.path().string());
  ASSERT_TRUE(LoadCMap(k90msH));
  // Every lead byte of a refused line maps to CID 0. The last line still loads, so 0x8741 maps to
  // 5 + 1 = 6.
  for (std::uint8_t lead : {0x81, 0x82, 0x83, 0x84, 0x85, 0x86}) {
    EXPECT_EQ(Map(k90msH, {lead, 0x50}).cid, 0) << int(lead);
  }
  EXPECT_EQ(Map(k90msH, {0x00, 0x00, 0x05}).cid, 0);
  EXPECT_EQ(Map(k90msH, {0x87, 0x41}), (Mapped{6, 2}))
      << "sound entries after refused ones are read";
}

TEST_F(CMapTablesTest, LeavesPerFileAreCapped) {
  std::string ranges = "5 begincidrange\n";
  for (int lead = 0; lead < 5; ++lead) {
    ranges += "<0" + std::to_string(lead) + "0000> <0" + std::to_string(lead) + "ffff> 1\n";
  }
  folder_.Write("Identity-H", CMapText(ranges + "endcidrange\n"));
  InitCMapTables(folder_.path().string());
  ASSERT_TRUE(LoadCMap(0));
  // Each range covers 65536 three-byte codes. The first four load, so 03 ff ff maps to 1 + 0xffff
  // = 65536, while the range with lead 04 is dropped.
  EXPECT_EQ(Map(0, {0x03, 0xff, 0xff}), (Mapped{65536, 3}));
  EXPECT_EQ(Map(0, {0x04, 0x00, 0x05}).cid, 0);
}

// Loading only the vertical slot must also make the horizontal slot answer, as
// VerticalCodeLoadsItsHorizontalTwin shows with written files.
TEST(CMapTablesSmoke, RealCMapFiles) {
  const std::filesystem::path folder = "/usr/share/poppler/cMap/Adobe-Japan1";
  if (!std::filesystem::exists(folder / "90ms-RKSJ-V"))
    GTEST_SKIP() << "poppler-data is not installed";
  InitCMapTables(folder.string());
  ASSERT_TRUE(LoadCMap(k90msV));
  EXPECT_EQ(Map(k90msV, {0x81, 0x41}), (Mapped{7887, 2}));
  EXPECT_EQ(Map(k90msH, {0x81, 0x40}), (Mapped{633, 2}));
  EXPECT_EQ(Map(k90msH, {0x82, 0xa0}), (Mapped{843, 2}));
  EXPECT_EQ(Map(k90msH, {0x41}), (Mapped{264, 1}));
  FreeCMapTables();
}

}  // namespace
