#include <gtest/gtest.h>

#include <string>

#include "layout/Dehyphenate.h"
#include "tests/support/RuntimeLocaleScope.h"

namespace {

// The dictionary answers from a fixed set and records what it was asked.
std::string gAsked;
int KnowsExampleWords(const char* word) {
  gAsked = word;
  for (const char* known : {"example", "johns", "caf\xE9"}) {
    if (gAsked == known) return 1;
  }
  return 0;
}

TEST(DehyphenateTest, AsksForTheJoinedWordAndAnswersWhatTheDictionarySays) {
  RuntimeLocaleScope locale("English_United States.1252");
  const struct {
    const char16_t* head;
    const char16_t* tail;
    int answer;
    const char* asked;  // "" when the dictionary must not be asked
  } cases[] = {
      {u"exam-", u"ple", 1, "example"},
      {u"Exam-", u"PLE", 1, "example"},
      {u"exam-", u"ples", 0, "examples"},  // the caller stems; here the word is asked as it is
      {u"pre-exam-", u"ple", 1, "example"},
      {u"self-exam-", u"ple-based", 1, "example"},
      {u"(exam-", u"ple).", 1, "example"},
      {u"\u201Cexam-", u"ple\u201D", 1, "example"},
      {u"john-", u"s's", 1, "johns"},
      {u"john-", u"s\u2019s", 1, "johns"},
      {u"and/or-", u"example", 0, "orexample"},
      {u"exam-", u"ple/test", 1, "example"},
      {u"caf-", u"\u00E9", 1, "caf\xE9"},
      // every dash of the dash class ends a head, whether code page 1252 has it or not
      {u"exam\u2010", u"ple", 1, "example"},
      {u"exam\u2011", u"ple", 1, "example"},
      {u"exam\u2012", u"ple", 1, "example"},
      {u"exam\u2013", u"ple", 1, "example"},
      {u"exam\u2014", u"ple", 1, "example"},
      {u"exam\u00AD", u"ple", 1, "example"},
      {u"exam\u2212", u"ple", 1, "example"},
      {u"exam\uFE58", u"ple", 1, "example"},
      {u"exam\uFE63", u"ple", 1, "example"},
      {u"exam\uFF0D", u"ple", 1, "example"},
      // nothing to ask
      {u"exam", u"ple", 0, ""},
      {u"-", u"ple", 0, ""},
      {u"exam-", u"", 0, ""},
      {u"", u"ple", 0, ""},
      {u"ex am-", u"ple", 0, ""},
      {u"exam-", u"p le", 0, ""},
      {u"1990-", u"91", 0, ""},
      {u"x-", u"2nd", 0, ""},
      {u"exam/-", u"ple", 0, ""},
      {u"exam--", u"ple", 0, ""},
      {u"exam-", u"-ple", 0, ""},
      {u"((-", u")).", 0, ""},         // only punctuation: no word at all
      {u"\u4E00-", u"ple", 0, "ple"},  // no byte for it: the question mark, then stripped
  };
  for (const auto& c : cases) {
    gAsked.clear();
    EXPECT_EQ(DehyphenateWord(CWideString(c.head), CWideString(c.tail), KnowsExampleWords),
              c.answer)
        << CWideString(c.head).GetNarrowString() << " / " << CWideString(c.tail).GetNarrowString();
    EXPECT_EQ(gAsked, c.asked) << CWideString(c.head).GetNarrowString();
  }
}

TEST(DehyphenateTest, WithoutDictionaryTheHyphenStays) {
  RuntimeLocaleScope locale("English_United States.1252");
  EXPECT_EQ(DehyphenateWord(CWideString(u"exam-"), CWideString(u"ple"), nullptr), 0);
}

TEST(DehyphenateTest, LongWordsAreCutAt255Bytes) {
  RuntimeLocaleScope locale("English_United States.1252");
  const std::u16string longHead = std::u16string(300, u'a') + u"-";
  gAsked.clear();
  EXPECT_EQ(DehyphenateWord(CWideString(longHead.c_str()), CWideString(u"ple"), KnowsExampleWords),
            0);
  EXPECT_TRUE(gAsked.empty());  // the hyphen lies beyond the 255 bytes kept
  const std::u16string longTail = std::u16string(300, u'b');
  EXPECT_EQ(DehyphenateWord(CWideString(u"a-"), CWideString(longTail.c_str()), KnowsExampleWords),
            0);
  EXPECT_EQ(gAsked, "a" + std::string(255, 'b'));
}

}  // namespace
