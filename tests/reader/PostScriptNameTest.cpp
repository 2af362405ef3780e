/*
 * Tests GetPostScriptName on name tables built in memory. NameTable lays out a big-endian header,
 * one 12-byte record per NameRecord and then the packed strings, and Parse hands the bytes to the
 * reader. The cases check which record is chosen, where the name stops, that strings are read from
 * the header's storage offset, and that cut-short tables give an empty name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/PostScriptName.h"

namespace {

// One name record; text is the raw bytes stored for it, and its length and offset are filled in by
// NameTable.
struct NameRecord {
  unsigned platform, encoding, language, nameId;
  std::vector<std::uint8_t> text;
};

// Builds big-endian UTF-16 by putting a zero byte before each byte, so "Ab" gives 00 41 00 62; it
// only yields code units up to 0xFF.
std::vector<std::uint8_t> Utf16(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  for (unsigned char c : text) bytes.insert(bytes.end(), {0, c});
  return bytes;
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Writes the low 16 bits, high byte first; any higher bits are dropped.
void Put16(std::vector<std::uint8_t>& out, std::size_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

// A name table whose storage starts gap bytes after the records (as format 1's language tags do).
std::vector<std::uint8_t> NameTable(const std::vector<NameRecord>& records, std::size_t gap = 0) {
  std::vector<std::uint8_t> table;
  // Storage begins after the 6-byte header, 12 bytes per record and the gap: one record with gap
  // 10 gives 28.
  std::size_t storage = 6 + 12 * records.size() + gap;
  // Format 1 whenever there is a gap, 0 otherwise.
  Put16(table, gap == 0 ? 0 : 1);
  Put16(table, records.size());
  Put16(table, storage);
  std::vector<std::uint8_t> strings;
  for (const NameRecord& r : records) {
    for (std::size_t value : {r.platform, r.encoding, r.language, r.nameId}) Put16(table, value);
    Put16(table, r.text.size());
    // Offsets are relative to the storage start, with strings packed in record order.
    Put16(table, strings.size());
    strings.insert(strings.end(), r.text.begin(), r.text.end());
  }
  // The gap holds non-zero filler, so a reader that starts at the records' end instead of the
  // storage offset reads filler, not the name.
  table.insert(table.end(), gap, 0xEE);
  table.insert(table.end(), strings.begin(), strings.end());
  return table;
}

std::string Parse(const std::vector<std::uint8_t>& table) {
  return GetPostScriptName(table.data(), table.size());
}

TEST(PostScriptNameTest, PicksTheFirstUsableRecord) {
  struct Case {
    const char* what;
    std::vector<NameRecord> records;
    std::string expected;
  } cases[] = {
      {"Macintosh", {{1, 0, 0, 6, Bytes("Arial-BoldMT")}}, "Arial-BoldMT"},
      {"Macintosh up to a zero byte", {{1, 0, 0, 6, Bytes(std::string("Ab\0cd", 5))}}, "Ab"},
      {"Windows, any language", {{3, 1, 0x407, 6, Utf16("ArialMT")}}, "ArialMT"},
      {"first match wins",
       {{3, 1, 0x409, 6, Utf16("First")}, {1, 0, 0, 6, Bytes("Second")}},
       "First"},
      {"other names, languages and encodings are skipped",
       {{3, 1, 0x409, 4, Utf16("Arial Bold")},
        {1, 0, 1, 6, Bytes("French")},
        {3, 0, 0x409, 6, Utf16("Sym")},
        {3, 1, 0x409, 6, Utf16("Arial-BoldMT")}},
       "Arial-BoldMT"},
      {"a blank ends a Windows name", {{3, 1, 0x409, 6, Utf16("Arial Bold")}}, "Arial"},
      {"a non-ASCII unit ends it", {{3, 1, 0x409, 6, {0, 'A', 0x30, 0x42, 0, 'B'}}}, "A"},
      {"no PostScript name", {{3, 1, 0x409, 1, Utf16("Arial")}}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Parse(NameTable(c.records)), c.expected) << c.what;
}

TEST(PostScriptNameTest, ReadsStringsAtTheStorageOffset) {
  // With gap 10 the string sits at offset 28 rather than 18, right after the record.
  EXPECT_EQ(Parse(NameTable({{3, 1, 0x409, 6, Utf16("Tagged-Bold")}}, 10)), "Tagged-Bold");
}

TEST(PostScriptNameTest, MalformedTablesGiveNoName) {
  std::vector<std::uint8_t> table = NameTable({{3, 1, 0x409, 6, Utf16("Arial")}});
  EXPECT_EQ(Parse({}), "");
  // Five bytes cannot hold the 6-byte header.
  EXPECT_EQ(Parse({0, 0, 0, 1, 0}), "") << "short header";
  // Twelve bytes keep the header but cut the only record, which ends at 18.
  EXPECT_EQ(Parse(std::vector<std::uint8_t>(table.begin(), table.begin() + 12)), "")
      << "short records";
  // One byte short, the record's length reaches one byte past the table.
  EXPECT_EQ(Parse(std::vector<std::uint8_t>(table.begin(), table.end() - 1)), "")
      << "string past the end";

  // An odd length at the very end of the table: the last half unit is not read.
  std::vector<std::uint8_t> odd = NameTable({{3, 1, 0x409, 6, {0, 'A', 0, 'b', 0}}});
  // Length 5 holds two whole units and a lone trailing byte, which is ignored.
  EXPECT_EQ(Parse(odd), "Ab");
}

}  // namespace
