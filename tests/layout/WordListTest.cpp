/*
 * Checks CWordList, which loads a text file of keys with optional TAB-separated values and looks
 * words up, and the free halving search SearchWordEntries. The file-based tests write their inputs
 * into one shared scratch folder, load them, and query each case through Ask. Ask records both the
 * found flag and the value pointer that Lookup reports. The cases pin down how lines are cut into
 * keys and values: line ends, TABs, blanks dropped from keys, 79-byte pieces, NUL bytes, and loads
 * that fail. A fixture then checks the installed english.dic, both through LookupGeneratedWord and
 * through the plain, sorted form of its lines.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "layout/StemWord.h"
#include "layout/WordList.h"
#include "tests/support/GeneratedDictionary.h"
#include "tests/support/RuntimeLocaleScope.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Word list files of the tests, removed after them.
const ScratchFolder& Scratch() {
  // A function-local static, built on first use and kept until the program ends, so every test in
  // the file writes into the same folder.
  static const ScratchFolder folder;
  return folder;
}

// Returns the full path of the written file, in the form CWordList::Load takes.
std::string WriteFile(const std::string& name, const std::string& bytes) {
  Scratch().Write(name, bytes);
  return Scratch().File(name);
}

struct Answer {
  int found;
  std::string value;  // "(null)" when no value came back
};

// Starts value at a non-null marker, so a Lookup that never writes it shows as "not set" and can
// be told apart from one that stores null, which is reported as "(null)".
Answer Ask(const CWordList& list, const char* word) {
  const char* value = "not set";
  const int found = list.Lookup(word, &value);
  return {found, value != nullptr ? value : "(null)"};
}

TEST(WordListTest, LoadsKeysAndValues) {
  const struct {
    const char* name;
    const char* file;
    const char* word;
    int found;
    const char* value;
  } cases[] = {
      {"three", "apple\nbanana\ncherry\n", "banana", 1, "(null)"},
      {"three", "apple\nbanana\ncherry\n", "bananas", 0, "(null)"},
      {"three", "apple\nbanana\ncherry\n", "apple", 1, "(null)"},
      {"three", "apple\nbanana\ncherry\n", "cherry", 1, "(null)"},
      {"three", "apple\nbanana\ncherry\n", "", 0, "(null)"},
      {"value", "apple\tfruit\nbanana\t\ncherry", "apple", 1, "fruit"},
      {"value", "apple\tfruit\nbanana\t\ncherry", "banana", 1, "(null)"},  // nothing after the TAB
      {"value", "apple\tfruit\nbanana\t\ncherry", "cherry", 1,
       "(null)"},  // no line feed at the end
      {"blank", "ice cream\tfrozen dessert\n", "icecream", 1, "frozen dessert"},
      {"blank", "ice cream\tfrozen dessert\n", "ice cream", 0, "(null)"},
      {"crlf", "apple\tfruit\r\nbanana\r\ncherry\r\n", "apple", 1, "fruit"},
      {"crlf", "apple\tfruit\r\nbanana\r\ncherry\r\n", "banana", 1, "(null)"},
      {"crlf", "apple\tfruit\r\nbanana\r\ncherry\r\n", "cherry", 1, "(null)"},
      {"empty-lines", "\napple\n\n", "apple", 1, "(null)"},
      {"empty-lines", "\napple\n\n", "", 0, "(null)"},
  };
  // Each case gets a fresh list, so it sees only its own file; cases share file names, so the file
  // of that name is written again before each load.
  for (const auto& c : cases) {
    CWordList list;
    ASSERT_EQ(list.Load(WriteFile(c.name, c.file).c_str()), 1) << c.name;
    const Answer answer = Ask(list, c.word);
    EXPECT_EQ(answer.found, c.found) << c.name << " / " << c.word;
    EXPECT_EQ(answer.value, c.value) << c.name << " / " << c.word;
  }
}

TEST(WordListTest, ALineLongerThan79BytesCountsAsSeveral) {
  // head is 79 bytes, so the 80-byte line splits into two keys, the 79 'a's and "z"; the whole
  // line is never a key, and the count is 2.
  const std::string head(79, 'a');
  CWordList list;
  ASSERT_EQ(list.Load(WriteFile("long", head + "z\n").c_str()), 1);
  EXPECT_EQ(list.GetCount(), 2u);
  EXPECT_EQ(list.Lookup(head.c_str(), nullptr), 1);
  EXPECT_EQ(list.Lookup("z", nullptr), 1);
  EXPECT_EQ(list.Lookup((head + "z").c_str(), nullptr), 0);
}

// The pieces are those the runtime's line reading gives: a line of exactly 79 bytes leaves its line
// feed as a piece of its own, and a NUL byte ends what is seen of its piece.
TEST(WordListTest, PiecesEndWhereTheRuntimeWouldEndThem) {
  const std::string head(79, 'a');
  // In "79", the line feed left after 79 bytes is an empty piece that adds no key, giving 2. In
  // "tab-at-79", 78 'a's plus the TAB fill one piece, so "value" starts a new piece and becomes a
  // key with no value. In "nul", the first key stops at "ap".
  const struct {
    const char* name;
    std::string file;
    unsigned count;
    const char* word;
    int found;
    const char* value;
  } cases[] = {
      {"79", head + "\nb\n", 2, "b", 1, "(null)"},
      {"79-crlf", head + "\r\nb\n", 2, "b", 1, "(null)"},
      {"tab-at-79", std::string(78, 'a') + "\tvalue\n", 2, "value", 1, "(null)"},
      {"nul", std::string("ap\0ple\tfruit\nbanana\n", 20), 2, "ap", 1, "(null)"},
      {"nul", std::string("ap\0ple\tfruit\nbanana\n", 20), 2, "banana", 1, "(null)"},
      {"nul-value", std::string("apple\tfr\0uit\n", 13), 1, "apple", 1, "fr"},
  };
  for (const auto& c : cases) {
    CWordList list;
    ASSERT_EQ(list.Load(WriteFile(c.name, c.file).c_str()), 1) << c.name;
    EXPECT_EQ(list.GetCount(), c.count) << c.name;
    const Answer answer = Ask(list, c.word);
    EXPECT_EQ(answer.found, c.found) << c.name << " / " << c.word;
    EXPECT_EQ(answer.value, c.value) << c.name << " / " << c.word;
  }
}

// Files far larger than a read block: pieces cut at every position of a block boundary, long lines
// among them, come out as the runtime's line reading cuts them.
TEST(WordListTest, LargeFilesAreCutLikeSmallOnes) {
  // Builds more than 100000 bytes of keys k000000, k000001 and so on, each padded with i % 64
  // 'a's. Every third key carries a TAB value and a CRLF ending, so piece ends fall at many
  // different offsets.
  std::string file;
  std::vector<std::string> keys;
  for (int i = 0; file.size() < 100000; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "k%06d", i);
    keys.push_back(key + std::string(i % 64, 'a'));
    file += keys.back() + (i % 3 == 0 ? "\tvalue\r\n" : "\n");
  }
  CWordList list;
  ASSERT_EQ(list.Load(WriteFile("large", file).c_str()), 1);
  EXPECT_EQ(list.GetCount(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Answer answer = Ask(list, keys[i].c_str());
    ASSERT_EQ(answer.found, 1) << keys[i];
    ASSERT_EQ(answer.value, i % 3 == 0 ? "value" : "(null)") << keys[i];
  }

  std::string longLines;
  // Lines of 0 to 299 'b's; a line of length 0 is just a line feed.
  for (int i = 0; longLines.size() < 60000; ++i) longLines += std::string(i % 300, 'b') + "\n";
  const std::string path = WriteFile("long-lines", longLines);
  unsigned pieces = 0;
  // Counts the expected keys with fgets and an 80-byte buffer, the cuts the list must match. A
  // piece starting with a line feed is an empty line or the empty rest of a long line, and yields
  // no key.
  std::unique_ptr<FILE, decltype(&std::fclose)> read(std::fopen(path.c_str(), "r"), &std::fclose);
  for (char piece[80]; std::fgets(piece, sizeof piece, read.get()) != nullptr;) {
    if (piece[0] != '\n') ++pieces;
  }
  // The same list is reloaded, and the count must equal that of the long-line file alone, so a
  // successful load replaces the earlier contents.
  ASSERT_EQ(list.Load(path.c_str()), 1);
  EXPECT_EQ(list.GetCount(), pieces);
}

TEST(WordListTest, ALoadThatFindsNoWordFails) {
  // An empty path, an empty file, a file whose lines give no key, and a missing file each fail and
  // leave the list empty. In "only-line-ends", the blank-only line is empty once blanks are
  // dropped, and the line starting with a TAB has an empty key.
  const std::string cases[] = {
      "",
      WriteFile("empty", ""),
      WriteFile("only-line-ends", "\n\r\n \n\tvalue\n"),
      Scratch().File("missing"),
  };
  for (const std::string& path : cases) {
    CWordList list;
    EXPECT_EQ(list.Load(path.c_str()), 0) << path;
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.Lookup("", nullptr), 0);
  }
  CWordList list;
  EXPECT_EQ(list.Load(nullptr), 0);
  // A failed reload leaves nothing of the previous list behind.
  ASSERT_EQ(list.Load(WriteFile("one", "apple\n").c_str()), 1);
  EXPECT_EQ(list.Load(WriteFile("empty", "").c_str()), 0);
  EXPECT_EQ(list.Lookup("apple", nullptr), 0);
}

TEST(WordListTest, HalvingSearchFindsEveryKeyAndNothingBetween) {
  // Six sorted entries, searched over every prefix length n so that tables of odd and even size
  // are covered; "d" has a null value.
  const std::vector<WordEntry> all = {{"b", "1"}, {"d", nullptr}, {"f", "3"},
                                      {"h", "4"}, {"j", "5"},     {"l", "6"}};
  for (unsigned n = 1; n <= all.size(); ++n) {
    for (unsigned i = 0; i < n; ++i) {
      const char* value = "not set";
      EXPECT_EQ(SearchWordEntries(all[i].Key, all.data(), n, &value), 1) << n << " " << i;
      const std::string expected = all[i].Value == nullptr ? "(null)" : all[i].Value;
      EXPECT_EQ(value == nullptr ? std::string("(null)") : value, expected);
    }
    // The absent words fall before, between and after the keys, including an empty word, and a
    // miss must set value to null.
    for (const char* absent : {"a", "c", "e", "g", "i", "k", "m", "bb", ""}) {
      const char* value = "not set";
      EXPECT_EQ(SearchWordEntries(absent, all.data(), n, &value), 0) << n << " " << absent;
      EXPECT_EQ(value, nullptr);
    }
  }
  // A null key, or a null table with count 0, gives 0; a null value pointer is accepted in both
  // calls.
  EXPECT_EQ(SearchWordEntries(nullptr, all.data(), 6, nullptr), 0);
  EXPECT_EQ(SearchWordEntries("b", nullptr, 0, nullptr), 0);
  // Keys compare by unsigned bytes: 0xE9 sorts after every ASCII letter.
  const std::vector<WordEntry> sorted = {{"caf", nullptr}, {"cafe", nullptr}, {"caf\xE9", nullptr}};
  for (const WordEntry& e : sorted)
    EXPECT_EQ(SearchWordEntries(e.Key, sorted.data(), 3, nullptr), 1);
}

// The list generated at build time from the system's word list.
class GeneratedWordListTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(list_.Load(VESK_INSTALL_DIR "/english.dic"), 1); }

  // Asks LookupGeneratedWord rather than list_, which these tests use only for its count.
  static bool Knows(const char* word) { return LookupGeneratedWord(word) != 0; }

  // Constructed with the fixture, so the locale is in force during SetUp and the test body,
  // including the LocaleIsUpper checks.
  RuntimeLocaleScope locale_{"English_United States.1252"};
  CWordList list_;
};

TEST_F(GeneratedWordListTest, HoldsStemsOfWordsAndNotOfCompounds) {
  EXPECT_GT(list_.GetCount(), 20000u);
  for (const char* word : {"example", "examples", "contained", "hyphenation", "relational", "self",
                           "information", "running", "caf\xE9"}) {
    EXPECT_TRUE(Knows(word)) << word;
  }
  // A word made of two known words ("self" and "contained") must still be unknown.
  for (const char* word : {"selfcontained", "examplx", "qwzrt"}) EXPECT_FALSE(Knows(word)) << word;
}

TEST_F(GeneratedWordListTest, FileIsSortedUniqueAndPlain) {
  std::ifstream in(VESK_INSTALL_DIR "/english.dic", std::ios::binary);
  std::string line, previous;
  bool first = true;
  while (std::getline(in, line)) {
    // Every line must be non-empty, free of blanks, TABs, CRs, apostrophes and hyphens, and under
    // 80 bytes so it loads as one piece. It must also sort strictly after the previous line by
    // strcmp, which makes the file sorted and unique, and contain no byte the current locale calls
    // upper case.
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.find_first_of(" \t\r'-"), std::string::npos) << line;
    ASSERT_LT(line.size(), 80u) << line;
    if (!first) {
      ASSERT_LT(std::strcmp(previous.c_str(), line.c_str()), 0) << previous << " / " << line;
    }
    for (char c : line) ASSERT_FALSE(LocaleIsUpper(static_cast<unsigned char>(c))) << line;
    previous = line;
    first = false;
  }
}

}  // namespace
