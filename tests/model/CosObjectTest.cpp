/*
 * Checks the model's Cos object classes on their own: which of the shared operations each kind
 * answers and which it refuses, how numbers round and saturate between integer and fixed, how
 * array indexes and padding work, what containers own and delete, how deep and independent a clone
 * is, how Enum walks a dictionary that changes under it, and the exact text Dump writes. Answers
 * are compared as strings, and a raised code becomes a single letter through Outcome, so one table
 * can hold a result for every operation on every kind. Addresses in dump text are masked, so the
 * expected text stays the same from run to run.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "model/CosArray.h"
#include "model/CosDict.h"
#include "model/CosScalars.h"
#include "model/CosString.h"
#include "tests/support/DumpText.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

class CosObjectTest : public ::testing::Test {
 protected:
  TestHost test;
};

// What an operation did: its answer, or the letter of the code it raised.
std::string Outcome(const std::function<std::string()>& operation) {
  // Codes missing from this map show as their decimal number instead of a letter.
  static const std::map<ErrorCode, std::string> kLetters = {
      {kErrCosNotDict, "E"},    {kErrCosNotArray, "F"},    {kErrCosNotNumber, "N"},
      {kErrCosNotBoolean, "B"}, {kErrCosNotName, "M"},     {kErrCosNotString, "S"},
      {kErrCosIndexRange, "R"}, {kErrCosUnsupported, "U"},
  };
  std::string answer;
  // RunGuarded gives the raised code, or nothing when the operation finished, in which case the
  // answer is what it returned.
  const auto raised = RunGuarded([&] { answer = operation(); });
  if (!raised) return answer;
  const auto letter = kLetters.find(*raised);
  return letter == kLetters.end() ? std::to_string(*raised) : letter->second;
}

HostBool CountCall(CCosObject*, CCosObject*, void* calls) {
  // Counts each visit and answers true every time.
  ++*static_cast<int*>(calls);
  return true;
}

using Operation = std::function<std::string(CCosObject&)>;

// Also takes bools and sizes, which convert to int64 before printing.
std::string Text(std::int64_t value) { return std::to_string(value); }

// Hands a new object to an operation; the caller keeps it when the operation raises.
Operation Handing(void (*op)(CCosObject&, CCosObject*)) {
  return [op](CCosObject& o) {
    // Released only once op has returned, which is when the container has taken the object.
    auto given = std::make_unique<CCosInteger>(1);
    op(o, given.get());
    given.release();
    return std::string("ok");
  };
}

TEST_F(CosObjectTest, EveryKindAnswersEveryOperation) {
  TestDocument pdf(VESK_TEST_PDF_DIR "/hello.pdf");
  // The order of the kinds is the order of the table's columns.
  const std::function<std::unique_ptr<CCosObject>()> kinds[] = {
      [] { return std::make_unique<CCosDict>(); },
      [] { return std::make_unique<CCosArray>(); },
      [] { return std::make_unique<CCosInteger>(7); },
      [] { return std::make_unique<CCosFixed>(0x18000); },
      [] { return std::make_unique<CCosBoolean>(1); },
      [] { return std::make_unique<CCosName>(AtomOf("Zone")); },
      [] { return std::make_unique<CCosString>("ab", 2); },
      [] { return std::make_unique<CCosNull>(); },
  };
  const Atom empty = AtomOf("");
  const std::map<std::string, Operation> operations = {
      {"IsEqual",
       [](CCosObject& o) { return Text(o.IsEqual(std::unique_ptr<CCosObject>(o.Clone()).get())); }},
      {"IsLess",
       [](CCosObject& o) {
         // Only the integer 7 is less than integer 9; the fixed 1.5 answers 0 because integers and
         // fixed values never order against each other.
         CCosInteger nine(9);
         return Text(o.IsLess(&nine));
       }},
      {"IsGreater",
       [](CCosObject& o) {
         CCosInteger one(1);
         return Text(o.IsGreater(&one));
       }},
      {"Clone",
       [](CCosObject& o) { return Text(std::unique_ptr<CCosObject>(o.Clone())->GetType()); }},
      {"Dump",
       [](CCosObject& o) {
         // The text is discarded; only that Dump finishes matters here.
         DumpToString([&](std::FILE* stream) { o.Dump(stream, 0); });
         return std::string("ok");
       }},
      {"GetType", [](CCosObject& o) { return Text(o.GetType()); }},
      {"Enum",
       [](CCosObject& o) {
         int calls = 0;
         // On empty containers and on scalars Enum makes no calls and answers true.
         const bool all = o.Enum(&CountCall, &calls);
         return Text(all) + "/" + Text(calls);
       }},
      {"GetBoolean", [](CCosObject& o) { return Text(o.GetBoolean()); }},
      {"GetFixed", [](CCosObject& o) { return Text(o.GetFixed()); }},
      {"GetInteger", [](CCosObject& o) { return Text(o.GetInteger()); }},
      {"GetName",
       [](CCosObject& o) { return std::string(CallHost<base::StringFromAtom>(o.GetName())); }},
      {"GetString",
       [](CCosObject& o) {
         // Preset to -1 so a length the call never set would show.
         std::int32_t n = -1;
         const char* s = o.GetString(&n);
         return std::string(s, static_cast<std::size_t>(n));
       }},
      {"ArrayGet", [](CCosObject& o) { return Text(o.ArrayGet(0) == nullptr); }},
      {"ArrayInsert", Handing([](CCosObject& o, CCosObject* x) { o.ArrayInsert(0, x); })},
      {"ArrayLength", [](CCosObject& o) { return Text(o.ArrayLength()); }},
      {"ArrayPut", Handing([](CCosObject& o, CCosObject* x) { o.ArrayPut(0, x); })},
      {"ArrayRemove",
       [](CCosObject& o) {
         CCosNull absent;
         // Removing an object the array does not hold is not an error.
         o.ArrayRemove(&absent);
         return std::string("ok");
       }},
      {"ArrayRemoveAt",
       [](CCosObject& o) {
         // Index 0 of an empty array is out of range, giving R.
         o.ArrayRemoveAt(0);
         return std::string("ok");
       }},
      {"ArrayToCos",
       [&](CCosObject& o) { return Text(CallHost<cosobj::Type>(o.ArrayToCos(pdf.cos()))); }},
      {"DictGet", [](CCosObject& o) { return Text(o.DictGet(AtomOf("K")) == nullptr); }},
      {"DictKnown", [](CCosObject& o) { return Text(o.DictKnown(AtomOf("K"))); }},
      {"DictPut", Handing([](CCosObject& o, CCosObject* x) { o.DictPut(AtomOf("K"), x); })},
      {"DictRemove",
       [](CCosObject& o) {
         o.DictRemove(AtomOf("K"));
         return std::string("ok");
       }},
      {"DictGetTypeName", [&](CCosObject& o) { return Text(o.DictGetTypeName() == empty); }},
      {"DictToCos",
       [&](CCosObject& o) { return Text(CallHost<cosobj::Type>(o.DictToCos(pdf.cos()))); }},
      {"ArrayItems", [](CCosObject& o) { return Text(o.ArrayItems().size()); }},
      {"DictItems", [](CCosObject& o) { return Text(o.DictItems().size()); }},
  };
  // Answers by kind; a letter is a raise: E not a dictionary, F not an array, N not a number,
  // B not a boolean, M not a name, S not a string, R index out of range.
  // clang-format off
  const struct {
    const char* operation;
    const char* answers[8];
  } rows[] = {
      //                   dict   array  integer   fixed    boolean name   string null
      {"IsEqual",         {"1",   "1",   "1",      "1",     "1",    "1",   "1",   "1"}},
      {"IsLess",          {"0",   "0",   "1",      "0",     "0",    "0",   "0",   "0"}},
      {"IsGreater",       {"0",   "0",   "1",      "0",     "0",    "0",   "0",   "0"}},
      {"Clone",           {"6",   "7",   "1",      "2",     "3",    "4",   "5",   "0"}},
      {"Dump",            {"ok",  "ok",  "ok",     "ok",    "ok",   "ok",  "ok",  "ok"}},
      {"GetType",         {"6",   "7",   "1",      "2",     "3",    "4",   "5",   "0"}},
      {"Enum",            {"1/0", "1/0", "1/0",    "1/0",   "1/0",  "1/0", "1/0", "1/0"}},
      {"GetBoolean",      {"B",   "B",   "B",      "B",     "1",    "B",   "B",   "B"}},
      {"GetFixed",        {"N",   "N",   "458752", "98304", "N",    "N",   "N",   "N"}},
      {"GetInteger",      {"N",   "N",   "7",      "2",     "N",    "N",   "N",   "N"}},
      {"GetName",         {"M",   "M",   "M",      "M",     "M",    "Zone", "M",  "M"}},
      {"GetString",       {"S",   "S",   "S",      "S",     "S",    "S",   "ab",  "S"}},
      {"ArrayGet",        {"F",   "1",   "F",      "F",     "F",    "F",   "F",   "F"}},
      {"ArrayInsert",     {"F",   "ok",  "F",      "F",     "F",    "F",   "F",   "F"}},
      {"ArrayLength",     {"F",   "0",   "F",      "F",     "F",    "F",   "F",   "F"}},
      {"ArrayPut",        {"F",   "ok",  "F",      "F",     "F",    "F",   "F",   "F"}},
      {"ArrayRemove",     {"F",   "ok",  "F",      "F",     "F",    "F",   "F",   "F"}},
      {"ArrayRemoveAt",   {"F",   "R",   "F",      "F",     "F",    "F",   "F",   "F"}},
      {"ArrayToCos",      {"F",   "7",   "F",      "F",     "F",    "F",   "F",   "F"}},
      {"DictGet",         {"1",   "E",   "E",      "E",     "E",    "E",   "E",   "E"}},
      {"DictKnown",       {"0",   "E",   "E",      "E",     "E",    "E",   "E",   "E"}},
      {"DictPut",         {"ok",  "E",   "E",      "E",     "E",    "E",   "E",   "E"}},
      {"DictRemove",      {"ok",  "E",   "E",      "E",     "E",    "E",   "E",   "E"}},
      {"DictGetTypeName", {"1",   "1",   "1",      "1",     "1",    "1",   "1",   "1"}},
      {"DictToCos",       {"6",   "E",   "E",      "E",     "E",    "E",   "E",   "E"}},
      {"ArrayItems",      {"F",   "0",   "F",      "F",     "F",    "F",   "F",   "F"}},
      {"DictItems",       {"0",   "E",   "E",      "E",     "E",    "E",   "E",   "E"}},
  };
  // clang-format on
  ASSERT_EQ(std::size(rows), operations.size());
  for (const auto& row : rows) {
    const Operation& op = operations.at(row.operation);
    for (int kind = 0; kind < 8; ++kind) {
      // A fresh object for each cell, so an operation that changes its object cannot affect
      // another cell.
      const auto object = kinds[kind]();
      EXPECT_EQ(Outcome([&] { return op(*object); }), row.answers[kind])
          << row.operation << " on kind " << kind;
    }
  }
}

TEST_F(CosObjectTest, NumbersRoundAndSaturate) {
  constexpr Fixed kMax = std::numeric_limits<Fixed>::max(),
                  kMin = std::numeric_limits<Fixed>::min();
  const struct {
    Fixed fixed;
    std::int32_t integer;
  } toInteger[] = {{0x18000, 2}, {-0x18000, -1}, {-0x8001, -1}, {0x7FFF, 0},
                   {0x8000, 1},  {kMax, 32768},  {kMin, -32768}};
  for (const auto& c : toInteger) EXPECT_EQ(CCosFixed(c.fixed).GetInteger(), c.integer) << c.fixed;
  const struct {
    std::int32_t integer;
    Fixed fixed;
  } toFixed[] = {{-1, static_cast<Fixed>(0xFFFF0000)},
                 {3, 0x30000},
                 {32767, 0x7FFF0000},
                 {-32768, kMin},
                 {40000, kMax},
                 {-40000, kMin},
                 {std::numeric_limits<std::int32_t>::max(), kMax}};
  for (const auto& c : toFixed) EXPECT_EQ(CCosInteger(c.integer).GetFixed(), c.fixed) << c.integer;

  CCosInteger two(2);
  CCosFixed fixedTwo(0x20000);
  // Integer 2 and fixed 2.0 are neither equal nor ordered, while two fixed values do order.
  EXPECT_FALSE(two.IsEqual(&fixedTwo));
  EXPECT_FALSE(two.IsLess(&fixedTwo));
  EXPECT_FALSE(fixedTwo.IsLess(&two));
  EXPECT_FALSE(two.IsGreater(&fixedTwo));
  EXPECT_TRUE(CCosFixed(0x10000).IsLess(&fixedTwo));
}

// Counts the live objects of this kind, to show what a container deletes.
class CountedInteger : public CCosInteger {
 public:
  // The count rises on construction and falls on destruction, so it shows what a container
  // deleted.
  explicit CountedInteger(int value) : CCosInteger(value) { ++live; }
  ~CountedInteger() override { --live; }
  static inline int live = 0;
};

TEST_F(CosObjectTest, ArrayIndexes) {
  CCosArray array;
  // Putting at index 5 of an empty array pads indexes 0 to 4 with null objects.
  array.ArrayPut(5, new CCosInteger(9));
  ASSERT_EQ(array.ArrayLength(), 6);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(array.ArrayGet(i)->GetType(), kCosNull) << i;
  EXPECT_EQ(array.ArrayGet(5)->GetInteger(), 9);

  CCosInteger kept(1);
  // Negative indexes are refused, and kept, a stack object, is never adopted.
  EXPECT_EQ(RunGuarded([&] { array.ArrayInsert(-1, &kept); }), kErrCosIndexRange);
  EXPECT_EQ(RunGuarded([&] { array.ArrayPut(-1, &kept); }), kErrCosIndexRange);
  EXPECT_EQ(RunGuarded([&] { array.ArrayRemoveAt(6); }), kErrCosIndexRange);
  EXPECT_EQ(RunGuarded([&] { array.ArrayRemoveAt(-1); }), kErrCosIndexRange);
  EXPECT_EQ(array.ArrayLength(), 6) << "refused requests change nothing";
  // Reading out of range gives null rather than raising.
  EXPECT_EQ(array.ArrayGet(6), nullptr);
  EXPECT_EQ(array.ArrayGet(-1), nullptr);

  // Traced: index 100 lies past length 6 and appends (length 7), inserting 11 at 0 makes 8, a null
  // at 1 makes 9 and moves 10 to index 8, and putting at 9 appends for a length of 10.
  array.ArrayInsert(100, new CCosInteger(10));
  array.ArrayInsert(0, new CCosInteger(11));
  array.ArrayInsert(1, nullptr);
  array.ArrayPut(9, new CCosInteger(12));  // at the length: appends
  ASSERT_EQ(array.ArrayLength(), 10);
  EXPECT_EQ(array.ArrayGet(0)->GetInteger(), 11);
  EXPECT_EQ(array.ArrayGet(1)->GetType(), kCosNull);
  EXPECT_EQ(array.ArrayGet(8)->GetInteger(), 10);
  EXPECT_EQ(array.ArrayGet(9)->GetInteger(), 12);
}

TEST_F(CosObjectTest, ContainersOwnWhatTheyHold) {
  CountedInteger::live = 0;
  {
    CCosDict dict;
    CCosArray array;
    auto* first = new CountedInteger(1);
    dict.DictPut(AtomOf("K"), first);
    dict.DictPut(AtomOf("K"), first);  // the object already there: kept, not freed
    EXPECT_EQ(dict.DictGet(AtomOf("K"))->GetInteger(), 1);
    dict.DictPut(AtomOf("K"), new CountedInteger(2));
    EXPECT_EQ(CountedInteger::live, 1) << "replacing deletes the old value";
    dict.DictRemove(AtomOf("K"));
    EXPECT_EQ(CountedInteger::live, 0);

    auto* element = new CountedInteger(3);
    array.ArrayPut(0, element);
    // Putting the element already at that index keeps it, as the dictionary did.
    array.ArrayPut(0, element);
    EXPECT_EQ(array.ArrayGet(0)->GetInteger(), 3);
    array.ArrayPut(0, new CountedInteger(4));
    array.ArrayInsert(1, new CountedInteger(5));
    array.ArrayInsert(2, new CountedInteger(6));
    // Replacing 3 with 4 deleted 3, leaving 4, 5 and 6.
    EXPECT_EQ(CountedInteger::live, 3);
    array.ArrayRemoveAt(0);
    // Index 0 deletes 4, then 5, which has moved to index 0, is removed by object, leaving only 6.
    array.ArrayRemove(array.ArrayGet(0));
    EXPECT_EQ(CountedInteger::live, 1);

    dict.DictPut(AtomOf("Tree"), new CCosArray());
    dict.DictGet(AtomOf("Tree"))->ArrayPut(0, new CountedInteger(7));
    // A null value is stored as a null object, so the key is known.
    dict.DictPut(AtomOf("Null"), nullptr);
    EXPECT_TRUE(dict.DictKnown(AtomOf("Null")));
    EXPECT_EQ(dict.DictGet(AtomOf("Null"))->GetType(), kCosNull);
    // 6 in the array and 7 in the nested "Tree" array.
    EXPECT_EQ(CountedInteger::live, 2);
  }
  EXPECT_EQ(CountedInteger::live, 0) << "deleting a container deletes its tree";
  // Deleting null is accepted.
  DeleteCosObject(nullptr);
}

TEST_F(CosObjectTest, ACloneIsDeepAndIndependent) {
  CCosDict source;
  source.DictPut(AtomOf("Type"), new CCosName(AtomOf("Zone")));
  source.DictPut(AtomOf("Rect"), new CCosArray());
  for (Fixed v : {0x10000, 0x20000, 0x30000, 0x40000}) {
    CCosObject* rect = source.DictGet(AtomOf("Rect"));
    rect->ArrayPut(rect->ArrayLength(), new CCosFixed(v));
  }
  source.DictPut(AtomOf("Label"), new CCosString("a\0b", 3));
  std::unique_ptr<CCosObject> clone(source.Clone());
  EXPECT_TRUE(clone->IsEqual(&source));
  // operator== agrees with IsEqual.
  EXPECT_TRUE(source == *clone);
  // The type name is read from the "Type" name, "Zone".
  EXPECT_EQ(clone->DictGetTypeName(), AtomOf("Zone"));

  // Changing the clone's nested Rect leaves the source's Rect alone, so the clone is deep.
  clone->DictGet(AtomOf("Rect"))->ArrayPut(2, new CCosFixed(0x50000));
  EXPECT_EQ(source.DictGet(AtomOf("Rect"))->ArrayGet(2)->GetFixed(), 0x30000);
  EXPECT_FALSE(clone->IsEqual(&source));

  CCosDict copy(source);
  EXPECT_TRUE(copy.IsEqual(&source));
  CCosInteger notADict(1);
  // The pointer constructor refuses a non-dictionary and null with kErrBadArgument.
  EXPECT_EQ(RunGuarded([&] { CCosDict refused(static_cast<const CCosObject*>(&notADict)); }),
            kErrBadArgument);
  EXPECT_EQ(RunGuarded([&] { CCosDict refused(static_cast<const CCosObject*>(nullptr)); }),
            kErrBadArgument);

  source.DictPut(AtomOf("Type"), new CCosInteger(3));
  // A "Type" that is not a name raises kErrCosNotName instead of giving a type name.
  EXPECT_EQ(RunGuarded([&] { source.DictGetTypeName(); }), kErrCosNotName);
}

struct Walk {
  // The names of the visited keys, in visiting order.
  std::vector<std::string> keys;
  // The dictionary the callback changes during the walk.
  CCosObject* dict;
  // When nonzero, raised on each visit before any change.
  ErrorCode raise = 0;
};

HostBool VisitAndChange(CCosObject* key, CCosObject*, void* clientData) {
  auto* walk = static_cast<Walk*>(clientData);
  walk->keys.emplace_back(CallHost<base::StringFromAtom>(key->GetName()));
  if (walk->raise != 0) HostRaise(walk->raise);
  // Only the first visit changes the dictionary.
  if (walk->keys.size() == 1) {
    walk->dict->DictRemove(AtomOf("B"));                  // not visited any more
    walk->dict->DictPut(AtomOf("Late"), new CCosNull());  // not visited: made after the walk began
  }
  return true;
}

TEST_F(CosObjectTest, EnumWalksASnapshotOfTheKeys) {
  CCosDict dict;
  for (const char* key : {"A", "B", "C"}) dict.DictPut(AtomOf(key), new CCosInteger(0));
  Walk walk{{}, &dict};
  EXPECT_TRUE(dict.Enum(&VisitAndChange, &walk));
  // B was removed before its turn and Late was added after the walk began, so only A and C are
  // visited.
  EXPECT_EQ(walk.keys, (std::vector<std::string>{"A", "C"}));

  Walk raising{{}, &dict, 0x20010013};
  // The raise ends the walk after its first visit and comes out of Enum; the dictionary, now A, C
  // and Late, keeps its three entries.
  EXPECT_EQ(RunGuarded([&] { dict.Enum(&VisitAndChange, &raising); }), 0x20010013);
  EXPECT_EQ(raising.keys.size(), 1u);
  EXPECT_EQ(dict.DictItems().size(), 3u);
}

// Addresses differ from run to run: "0x" and its hex digits become "0x#".
std::string MaskAddresses(const std::string& text) {
  std::string masked;
  for (std::size_t i = 0; i < text.size(); ++i) {
    masked += text[i];
    // Every other character is copied as it is.
    if (text.compare(i, 2, "0x") != 0) continue;
    // The "0" is already copied; "x#" follows, then the hex digits are skipped and i steps back
    // one for the loop's increment, so "0x1f)" becomes "0x#)".
    masked += "x#";
    i += 2;
    while (i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i]))) ++i;
    --i;
  }
  return masked;
}

std::string DumpText(const CCosObject& object, int indent) {
  // Dumps with the given indent and masks its addresses.
  return MaskAddresses(DumpToString([&](std::FILE* stream) { object.Dump(stream, indent); }));
}

TEST_F(CosObjectTest, DumpsShowTheTreeInAtomOrder) {
  CCosDict zone;
  zone.DictPut(AtomOf("Type"), new CCosName(AtomOf("Zone")));
  EXPECT_EQ(DumpText(zone, 0),
            "Dict Cos Object (0x#):\t<1 elements>\n"
            "\tKey:\t<Type>\n"
            "\tName Cos Object (0x#):\t<Zone>\n");

  zone.DictPut(AtomOf("Label"), new CCosString("ab\0cd", 5));
  zone.DictPut(AtomOf("List"), new CCosArray());
  zone.DictGet(AtomOf("List"))->ArrayPut(0, new CCosFixed(0x18000));
  zone.DictGet(AtomOf("List"))->ArrayPut(2, new CCosBoolean(2));
  zone.DictPut(AtomOf("Short"), new CCosString("xyz", 2));
  zone.DictPut(AtomOf("Count"), new CCosInteger(-4));
  // Indent 1 starts every line with one tab and each level adds one more; strings stop at an
  // embedded NUL or their length ("ab", "xy"), the unfilled index 1 dumps as a Null object,
  // boolean 2 dumps as 1 and fixed 0x18000 as 1.50.
  EXPECT_EQ(DumpText(zone, 1),
            "\tDict Cos Object (0x#):\t<5 elements>\n"
            "\t\tKey:\t<Type>\n"
            "\t\tName Cos Object (0x#):\t<Zone>\n"
            "\t\tKey:\t<Label>\n"
            "\t\tString Cos Object (0x#):\t<ab>\n"
            "\t\tKey:\t<List>\n"
            "\t\tArray Cos Object (0x#):\t<3 elements>\n"
            "\t\t\tFixed Cos Object (0x#):\t<1.50>\n"
            "\t\t\tNull Cos Object (0x#):\t<NULL>\n"
            "\t\t\tBoolean Cos Object (0x#):\t<1>\n"
            "\t\tKey:\t<Short>\n"
            "\t\tString Cos Object (0x#):\t<xy>\n"
            "\t\tKey:\t<Count>\n"
            "\t\tInteger Cos Object (0x#):\t<-4>\n");
}

}  // namespace
