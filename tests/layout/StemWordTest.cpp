/*
 * Tests the word stemmer. StemWord rewrites a char buffer in place and answers 1, or 0 when it
 * meets a non-letter. MeasureWord and the condition helpers decide whether rules apply, and
 * ApplyStemRules walks one rule table and answers the number of the rule it applied. Every test
 * runs under a code page 1252 locale held by the fixture for its lifetime.
 */
#include <gtest/gtest.h>

#include <string>

#include "layout/StemWord.h"
#include "tests/support/RuntimeLocaleScope.h"

namespace {

// StemWord writes only into the copy's buffer, so returning c_str() cuts the result at the
// terminator it wrote; the string's own size never changes.
std::string Stem(std::string word, int expectedAnswer = 1) {
  EXPECT_EQ(StemWord(word.data()), expectedAnswer) << word;
  return word.c_str();
}

// Stemming runs under the locale the plug-in selects for code page 1252.
class StemWordTest : public ::testing::Test {
 protected:
  RuntimeLocaleScope locale_{"English_United States.1252"};
};

TEST_F(StemWordTest, StemsByTheRuleTables) {
  const struct {
    const char* word;
    const char* stem;
  } cases[] = {
      // step 1a
      {"caresses", "caress"},
      {"ponies", "poni"},
      {"caress", "caress"},
      {"cats", "cat"},
      {"s", ""},
      // step 1b and 1b1
      {"agreed", "agre"},
      {"plastered", "plaster"},
      {"motoring", "motor"},
      {"sing", "sing"},
      {"conflated", "conflat"},
      {"troubled", "troubl"},
      {"sized", "size"},
      {"hopping", "hop"},
      {"tanned", "tan"},
      {"falling", "fall"},
      {"hissing", "hiss"},
      {"fizzed", "fizz"},
      {"filing", "file"},
      {"failing", "fail"},
      // step 1c
      {"happy", "happi"},
      {"sky", "sky"},
      // steps 2 to 4
      {"relational", "relat"},
      {"valenci", "valenc"},
      {"digitizer", "digit"},
      {"generalization", "gener"},
      {"triplicate", "triplic"},
      {"goodness", "good"},
      {"revival", "reviv"},
      {"adoption", "adopt"},
      // step 5
      {"probate", "probat"},
      {"rate", "rate"},
      {"cease", "ceas"},
      {"roll", "roll"},
      // where these tables differ from the published algorithm
      {"feed", "fe"},
      {"controlling", "controll"},
      {"hopefulness", "hopeful"},
      {"emotion", "emotion"},
      {"conditional", "condition"},
      // lower-casing, and letters of code page 1252
      {"Caresses", "caress"},
      {"EXAMPLE", "exampl"},
      {"Caf\xC9s", "caf\xE9"},
  };
  for (const auto& c : cases) EXPECT_EQ(Stem(c.word), c.stem) << c.word;
}

TEST_F(StemWordTest, RefusesNonLettersAfterLowerCasingWhatCameBefore) {
  // The answer is 0, the letters before the first non-letter are lower-cased, and everything from
  // that character on stays as it was. An empty word is accepted unchanged.
  EXPECT_EQ(Stem("AB1CD", 0), "ab1CD");
  EXPECT_EQ(Stem("John's", 0), "john's");
  EXPECT_EQ(Stem("self-contained", 0), "self-contained");
  EXPECT_EQ(Stem("", 1), "");
}

TEST_F(StemWordTest, MeasureAndConditions) {
  const struct {
    const char* word;
    int measure;
    bool vowel, cvc;
  } cases[] = {
      {"", 0, false, false},       {"tree", 0, true, false},   {"by", 0, true, false},
      {"trouble", 1, true, false}, {"oats", 1, true, false},   {"troubles", 2, true, true},
      {"private", 2, true, false}, {"syzygy", 2, true, false}, {"yoyo", 1, true, false},
      {"hop", 1, true, true},      {"fil", 1, true, true},     {"snow", 1, true, false},
      {"box", 1, true, false},     {"tray", 1, true, false},   {"hoop", 1, true, false},
      {"sk", 0, false, false},     {"ys", 0, false, false},    {"yb", 0, false, false},
  };
  // NeedsFinalE holds exactly for measure 1 with a consonant-vowel-consonant ending, as in "hop".
  // MayDropFinalE holds for measure 1 without one. "snow", "box" and "tray" show that a final w, x
  // or y does not make that ending.
  for (const auto& c : cases) {
    EXPECT_EQ(MeasureWord(c.word), c.measure) << c.word;
    EXPECT_EQ(HasVowel(c.word), c.vowel) << c.word;
    EXPECT_EQ(EndsConsonantVowelConsonant(c.word), c.cvc) << c.word;
    EXPECT_EQ(NeedsFinalE(c.word), c.measure == 1 && c.cvc) << c.word;
    EXPECT_EQ(MayDropFinalE(c.word), c.measure == 1 && !c.cvc) << c.word;
  }
}

TEST_F(StemWordTest, RuleWalkGoesOnPastARuleWhoseTestFails) {
  // eed fails its measure, then the shorter ed applies; an empty ending always matches.
  const StemRule table[] = {
      {1, "eed", "ee", 2, 1, 0, nullptr},
      {2, "ed", "", 1, -1, -1, nullptr},
      {0, "", "", 0, 0, 0, nullptr},
  };
  // "feed" fails the eed row, so the walk goes on to the ed row and strips it to "fe". "other"
  // matches neither and reaches the terminating row, whose number 0 is the answer.
  char feed[] = "feed";
  EXPECT_EQ(ApplyStemRules(feed, table), 2);
  EXPECT_STREQ(feed, "fe");
  char other[] = "other";
  EXPECT_EQ(ApplyStemRules(other, table), 0);
  EXPECT_STREQ(other, "other");
  const StemRule appendE[] = {{7, "", "e", -1, 0, -1, NeedsFinalE}, {0, "", "", 0, 0, 0, nullptr}};
  // The buffer has room beyond "hop" because this rule appends a character.
  char hop[8] = "hop";
  EXPECT_EQ(ApplyStemRules(hop, appendE), 7);
  EXPECT_STREQ(hop, "hope");
}

}  // namespace
