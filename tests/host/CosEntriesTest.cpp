/*
 * Checks the Cos entries against cos.pdf, whose first page holds a VeskTest dictionary that Get
 * reads by key. Tests cover types and values, the error code raised for each wrong kind or index,
 * making, storing, replacing and removing objects, how long handles live, sharing of names,
 * indirection and dictionary enumeration. RunGuarded returns the code a call raised, or nullopt,
 * and so lets error cases be compared directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/CosValues.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

class CosEntriesTest : public ::testing::Test {
 protected:
  TestHost test;
  TestDocument pdf{VESK_TEST_PDF_DIR "/cos.pdf"};
  // Members start in declaration order, so the host and document exist before page and vesk are
  // read; moving these two above them would read from a document not yet open.
  CosValue page = pdf.PageDict(0);
  CosValue vesk = CallHost<cosobj::DictGet>(page, AtomOf("VeskTest"));

  CosValue Get(const char* key) { return CallHost<cosobj::DictGet>(vesk, AtomOf(key)); }
};

TEST_F(CosEntriesTest, TypesResolveReferences) {
  const struct {
    const char* key;
    std::int32_t type;
  } cases[] = {
      {"Int", kCosInteger},   {"Real", kCosFixed},  {"Bool", kCosBoolean}, {"Name", kCosName},
      {"Str", kCosString},    {"Null", kCosNull},   {"Nested", kCosDict},  {"Arr", kCosArray},
      {"Stream", kCosStream}, {"Absent", kCosNull},
  };
  // Each value is read through a key lookup, so references are resolved before the type is given;
  // an absent key reports null.
  for (const auto& c : cases) EXPECT_EQ(CallHost<cosobj::Type>(Get(c.key)), c.type) << c.key;
  EXPECT_EQ(CallHost<cosobj::Type>(CallHost<cosobj::DictGet>(page, AtomOf("Cycle"))), kCosDict)
      << "through a reference";
  // A missing key answers the null object instead of raising.
  EXPECT_TRUE(IsNullCosValue(Get("Absent")));
  EXPECT_TRUE(CallHost<cosobj::Equal>(Get("Absent"), CallHost<cosobj::NullObject>()));
}

TEST_F(CosEntriesTest, ScalarValues) {
  EXPECT_EQ(CallHost<cosobj::IntegerValue>(Get("Int")), 42);
  EXPECT_EQ(CallHost<cosobj::FixedValue>(Get("Int")), FixedFromInt(42));
  // 0x28000 is the Fixed form of the 2.5 named in the next message.
  EXPECT_EQ(CallHost<cosobj::FixedValue>(Get("Real")), 0x28000);
  EXPECT_EQ(CallHost<cosobj::IntegerValue>(Get("Real")), 3) << "2.5 rounds half up";
  EXPECT_EQ(CallHost<cosobj::BooleanValue>(Get("Bool")), 1);
  EXPECT_STREQ(CallHost<base::StringFromAtom>(CallHost<cosobj::NameValue>(Get("Name"))), "Hello");
  std::int32_t length = -1;
  const char* bytes = CallHost<cosobj::StringValue>(Get("Str"), &length);
  // The length comes back through the out-parameter, and the embedded zeros are kept.
  EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(length)), std::string("A\0B\0", 4));
}

TEST_F(CosEntriesTest, WrongKindsRaiseTheirCodes) {
  const CosValue integer = Get("Int"), name = Get("Name"), array = Get("Arr"), dict = Get("Nested");
  const CosValue null = CallHost<cosobj::NullObject>();
  std::int32_t length = 0;
  // Each case runs a call on a value of the wrong kind or at a bad index and names the code it
  // must raise.
  const struct {
    const char* what;
    std::function<void()> call;
    ErrorCode code;
  } cases[] = {
      {"integer of a name", [&] { CallHost<cosobj::IntegerValue>(name); }, kErrCosNotNumber},
      {"fixed of null", [&] { CallHost<cosobj::FixedValue>(null); }, kErrCosNotNumber},
      {"boolean of an integer", [&] { CallHost<cosobj::BooleanValue>(integer); },
       kErrCosNotBoolean},
      {"name of an integer", [&] { CallHost<cosobj::NameValue>(integer); }, kErrCosNotName},
      {"string of a name", [&] { CallHost<cosobj::StringValue>(name, &length); }, kErrCosNotString},
      {"get from an array", [&] { CallHost<cosobj::DictGet>(array, AtomOf("K")); }, kErrCosNotDict},
      {"known in a name", [&] { CallHost<cosobj::DictKnown>(name, AtomOf("K")); }, kErrCosNotDict},
      {"enumerate an array", [&] { CallHost<cosobj::EnumDict>(array, nullptr, nullptr); },
       kErrCosNotDict},
      {"length of a dictionary", [&] { CallHost<cosobj::ArrayLength>(dict); }, kErrCosNotArray},
      {"element of null", [&] { CallHost<cosobj::ArrayGet>(null, 0); }, kErrCosNotArray},
      {"element -1", [&] { CallHost<cosobj::ArrayGet>(array, -1); }, kErrCosIndexRange},
      {"element at the length", [&] { CallHost<cosobj::ArrayGet>(array, 4); }, kErrCosIndexRange},
      {"store beyond the length", [&] { CallHost<cosobj::ArrayPut>(array, 5, integer); },
       kErrCosIndexRange},
      {"a made-up value",
       [&] {
         // A handle number this document never handed out.
         CallHost<cosobj::Type>(CosValue{integer.document, 99999});
       },
       kErrBadArgument},
      {"an indirect new object", [&] { CallHost<cosobj::NewInteger>(pdf.cos(), true, 1); },
       kErrBadArgument},
  };
  for (const auto& c : cases) EXPECT_EQ(RunGuarded(c.call), c.code) << c.what;
  // Arr holds 4 elements, so indices -1 and 4 fail on reads; a store may go at the length, but 5
  // is beyond it.
  EXPECT_EQ(CallHost<cosobj::ArrayLength>(array), 4) << "a refused store changes nothing";
}

TEST_F(CosEntriesTest, NewObjectsAreStoredAndReplaced) {
  // The size argument does not limit the array: puts at 0, 1 and 2 below leave a length of 3.
  const CosValue dict = CallHost<cosobj::NewDict>(pdf.cos(), false, 1);
  const CosValue array = CallHost<cosobj::NewArray>(pdf.cos(), false, 2);
  const CosValue bytes = CallHost<cosobj::NewString>(pdf.cos(), false, "x\0y", 3);
  CallHost<cosobj::ArrayPut>(array, 0, CallHost<cosobj::NewFixed>(pdf.cos(), false, 0x18000));
  CallHost<cosobj::ArrayPut>(array, 1, CallHost<cosobj::NullObject>());
  CallHost<cosobj::ArrayPut>(array, 2, CallHost<cosobj::NewBoolean>(pdf.cos(), false, 1));
  // Replaces element 0, so the fixed stored there first is gone and the length stays 3.
  CallHost<cosobj::ArrayPut>(array, 0, CallHost<cosobj::NewName>(pdf.cos(), false, AtomOf("Zone")));
  CallHost<cosobj::DictPut>(dict, AtomOf("S"), bytes);
  CallHost<cosobj::DictPut>(dict, AtomOf("A"), array);
  // Replaces S; the string stored there before is still readable through its own handle.
  CallHost<cosobj::DictPut>(dict, AtomOf("S"), CallHost<cosobj::NewInteger>(pdf.cos(), false, -7));
  CallHost<cosobj::DictPut>(page, AtomOf("Added"), dict);

  const CosValue added = CallHost<cosobj::DictGet>(page, AtomOf("Added"));
  EXPECT_TRUE(CallHost<cosobj::Equal>(added, dict));
  EXPECT_EQ(CallHost<cosobj::IntegerValue>(CallHost<cosobj::DictGet>(added, AtomOf("S"))), -7);
  const CosValue stored = CallHost<cosobj::DictGet>(added, AtomOf("A"));
  ASSERT_EQ(CallHost<cosobj::ArrayLength>(stored), 3);
  EXPECT_EQ(CallHost<cosobj::Type>(CallHost<cosobj::ArrayGet>(stored, 0)), kCosName);
  EXPECT_EQ(CallHost<cosobj::Type>(CallHost<cosobj::ArrayGet>(stored, 1)), kCosNull);
  EXPECT_EQ(CallHost<cosobj::BooleanValue>(CallHost<cosobj::ArrayGet>(stored, 2)), 1);
  std::int32_t length = 0;
  EXPECT_EQ(std::string(CallHost<cosobj::StringValue>(bytes, &length), 3), std::string("x\0y", 3))
      << "a replaced value stays readable through its own handle";

  CallHost<cosobj::DictRemove>(added, AtomOf("A"));
  EXPECT_FALSE(CallHost<cosobj::DictKnown>(added, AtomOf("A")));
  EXPECT_TRUE(CallHost<cosobj::DictKnown>(added, AtomOf("S")));
}

TEST_F(CosEntriesTest, GetRemoveThenDestroyIsSafe) {
  const CosHandleTable& handles = test.host().Documents().Find(pdf.doc()).CosHandles();
  const std::size_t before = handles.Size();
  // Four handles are made here, the array and three zones, and the test destroys all of them.
  const CosValue array = CallHost<cosobj::NewArray>(pdf.cos(), false, 3);
  for (int i = 0; i < 3; ++i) {
    const CosValue zone = CallHost<cosobj::NewDict>(pdf.cos(), false, 1);
    CallHost<cosobj::DictPut>(zone, AtomOf("ID"),
                              CallHost<cosobj::NewInteger>(pdf.cos(), false, i));
    CallHost<cosobj::ArrayPut>(array, i, zone);
    // Destroying the handle leaves the stored copy in the array, as the IDs read back later show.
    CallHost<cosobj::Destroy>(zone);
  }
  std::vector<int> removed;
  while (CallHost<cosobj::ArrayLength>(array) > 0) {
    const CosValue first = CallHost<cosobj::ArrayGet>(array, 0);
    // Removes by value; first still reads until it is destroyed on the next lines.
    CallHost<cosobj::ArrayRemove>(array, first);
    removed.push_back(
        CallHost<cosobj::IntegerValue>(CallHost<cosobj::DictGet>(first, AtomOf("ID"))));
    CallHost<cosobj::Destroy>(first);
    EXPECT_EQ(RunGuarded([&] { CallHost<cosobj::Type>(first); }), kErrBadArgument) << "destroyed";
  }
  EXPECT_EQ(removed, (std::vector<int>{0, 1, 2}));
  // Int is not an element, so nothing is removed and nothing is raised.
  CallHost<cosobj::ArrayRemove>(array, Get("Int"));  // absent: nothing
  CallHost<cosobj::Destroy>(array);
  // Destroying the null object is expected to do nothing, since it is not wrapped in RunGuarded.
  CallHost<cosobj::Destroy>(CallHost<cosobj::NullObject>());
  EXPECT_EQ(handles.Size(), before + 4)
      << "the integers made and the value looked up keep their handles; zones and array do not";
}

// Keys stored and names made are one engine object per atom, whatever the number of dictionaries
// holding them: many stored zones cost one name for each of their keys.
TEST_F(CosEntriesTest, StoredKeysAndNamesShareOneObjectPerAtom) {
  fz_context* ctx = test.host().Engine().Context();
  pdf_obj* objects[2][2] = {};  // per dictionary: its key "ZoneType", its name value "Flow"
  // Each row makes a new dictionary with one entry and records the engine objects behind its key
  // and value.
  for (pdf_obj*(&dict)[2] : objects) {
    const CosValue made = CallHost<cosobj::NewDict>(pdf.cos(), false, 1);
    CallHost<cosobj::DictPut>(made, AtomOf("ZoneType"),
                              CallHost<cosobj::NewName>(pdf.cos(), false, AtomOf("Flow")));
    // FindCosValue exposes the engine object behind a handle; index 0 is its only entry.
    pdf_obj* object = FindCosValue(made).object;
    dict[0] = pdf_dict_get_key(ctx, object, 0);
    dict[1] = pdf_dict_get_val(ctx, object, 0);
    ASSERT_STREQ(pdf_to_name(ctx, dict[0]), "ZoneType");
    ASSERT_STREQ(pdf_to_name(ctx, dict[1]), "Flow");
  }
  // Equal pointers across the two rows show one shared engine object for each name.
  EXPECT_EQ(objects[0][0], objects[1][0]);
  EXPECT_EQ(objects[0][1], objects[1][1]);
}

// A shared name stays countable however many dictionaries hold it: the engine counts references in
// 16 bits, and a name held by more than that would never be freed with its document.
TEST_F(CosEntriesTest, ANameHeldByTensOfThousandsOfDictionariesStaysCounted) {
  fz_context* ctx = test.host().Engine().Context();
  const CosValue array = CallHost<cosobj::NewArray>(pdf.cos(), false, 1);
  constexpr int kDictionaries = 40000;
  for (int i = 0; i < kDictionaries; ++i) {
    const CosValue dict = CallHost<cosobj::NewDict>(pdf.cos(), false, 1);
    const CosValue name = CallHost<cosobj::NewName>(pdf.cos(), false, AtomOf("Flow"));
    CallHost<cosobj::DictPut>(dict, AtomOf("ZoneType"), name);
    CallHost<cosobj::ArrayPut>(array, i, dict);
    // Both handles are dropped each round, so only the stored array keeps the dictionaries and
    // names alive.
    CallHost<cosobj::Destroy>(name);
    CallHost<cosobj::Destroy>(dict);
  }
  pdf_obj* stored = FindCosValue(array).object;
  ASSERT_EQ(pdf_array_len(ctx, stored), kDictionaries);
  for (int i = 0; i < kDictionaries; ++i) {
    pdf_obj* dict = pdf_array_get(ctx, stored, i);
    const std::pair<const char*, pdf_obj*> held[] = {{"key", pdf_dict_get_key(ctx, dict, 0)},
                                                     {"name", pdf_dict_get_val(ctx, dict, 0)}};
    for (const auto& [what, object] : held) {
      SCOPED_TRACE(what);
      // Each key and name is checked in every dictionary, so a count that failed anywhere stops
      // the test there.
      ASSERT_GT(pdf_obj_refs(ctx, object), 0) << "dictionary " << i;
    }
  }
}

TEST_F(CosEntriesTest, ReferencesReachTheSameObject) {
  const CosValue a = CallHost<cosobj::DictGet>(page, AtomOf("Cycle"));
  const CosValue b = CallHost<cosobj::DictGet>(a, AtomOf("Next"));
  // The object reached round the cycle compares equal to the first lookup, even though it came
  // from a separate call.
  EXPECT_TRUE(CallHost<cosobj::Equal>(CallHost<cosobj::DictGet>(b, AtomOf("Back")), a));
  EXPECT_FALSE(CallHost<cosobj::Equal>(a, b));
  EXPECT_FALSE(CallHost<cosobj::Equal>(a, CallHost<cosobj::NullObject>()));
}

TEST_F(CosEntriesTest, OnlyObjectsOfTheFilesOwnAreIndirect) {
  const CosValue made = CallHost<cosobj::NewArray>(pdf.cos(), false, 1);
  const struct {
    const char* what;
    CosValue value;
    bool indirect;
  } cases[] = {
      {"a stream", Get("Stream"), true},
      {"a dictionary by reference", CallHost<cosobj::DictGet>(page, AtomOf("Cycle")), true},
      {"a direct array", Get("Arr"), false},
      {"an element by reference", CallHost<cosobj::ArrayGet>(Get("Arr"), 1), true},
      {"a direct dictionary", Get("Nested"), false},
      {"an integer", Get("Int"), false},
      {"a new array", made, false},
      {"the null object", CallHost<cosobj::NullObject>(), false}};
  // Direct values of the file and newly made objects are not indirect; objects reached through a
  // reference are.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CallHost<cosobj::IsIndirect>(c.value) != 0, c.indirect);
  }
}

struct Walk {
  std::vector<std::string> keys;
  CosValue dict;
  // -1 never equals a key count, so by default the walk visits every key.
  int stopAfter = -1;
  // Zero means no raise; any other value is raised after the key's removal.
  ErrorCode raise = 0;
};

// Records the key, reads the value's type, then removes that key from the dictionary under
// enumeration. With stopAfter 2 the first call returns true and the second returns false.
HostBool Visit(CosValue key, CosValue value, void* clientData) {
  auto* walk = static_cast<Walk*>(clientData);
  walk->keys.emplace_back(CallHost<base::StringFromAtom>(CallHost<cosobj::NameValue>(key)));
  CallHost<cosobj::Type>(value);
  CallHost<cosobj::DictRemove>(walk->dict,
                               CallHost<cosobj::NameValue>(key));  // changes the dictionary
  if (walk->raise != 0) HostRaise(walk->raise);
  return static_cast<int>(walk->keys.size()) != walk->stopAfter;
}

TEST_F(CosEntriesTest, EnumerationWalksASnapshot) {
  const CosValue integer = Get("Int");
  Walk all{{}, vesk};
  // EnumDict returns true when the walk runs to the end; all 9 keys arrive even though each call
  // removed one.
  EXPECT_TRUE(CallHost<cosobj::EnumDict>(vesk, &Visit, &all));
  EXPECT_EQ(all.keys.size(), 9u) << "every entry, though each call removed one";
  EXPECT_EQ(CallHost<cosobj::IntegerValue>(integer), 42)
      << "a value handed out survives its removal";

  // A page dictionary separate from vesk, with the walk stopped after 2 keys.
  Walk stopped{{}, pdf.PageDict(1), 2};
  EXPECT_FALSE(CallHost<cosobj::EnumDict>(stopped.dict, &Visit, &stopped));
  EXPECT_EQ(stopped.keys.size(), 2u);
}

TEST_F(CosEntriesTest, ARaiseInTheProcedureLandsInTheCallersFrame) {
  Walk raising{{}, pdf.PageDict(2)};
  raising.raise = 0x20010012;
  bool after = false;
  // The raise skips the line after EnumDict and comes out of RunGuarded with the same code.
  const auto code = RunGuarded([&] {
    CallHost<cosobj::EnumDict>(raising.dict, &Visit, &raising);
    after = true;
  });
  EXPECT_EQ(code, 0x20010012);
  EXPECT_FALSE(after);
  EXPECT_EQ(raising.keys.size(), 1u);
  // No host frame is left open after the raise.
  EXPECT_EQ(test.host().FrameDepth(), 0u);
  EXPECT_EQ(CallHost<cosobj::Type>(raising.dict), kCosDict) << "the host is usable after the raise";
}

TEST_F(CosEntriesTest, ValuesDieWithTheirDocument) {
  const CosValue integer = Get("Int");
  {
    TestDocument other(VESK_TEST_PDF_DIR "/hello.pdf");
    const CosValue foreign = CallHost<cosobj::NewInteger>(other.cos(), false, 1);
    // Storing a value of another document into this one is refused.
    EXPECT_EQ(RunGuarded([&] { CallHost<cosobj::DictPut>(vesk, AtomOf("X"), foreign); }),
              kErrBadArgument)
        << "a value of another document";
    EXPECT_EQ(RunGuarded([&] { CallHost<pdmodel::CloseDocument>(other.doc()); }), std::nullopt);
    // Closing the document ends its values, so the handle is refused afterwards.
    EXPECT_EQ(RunGuarded([&] { CallHost<cosobj::Type>(foreign); }), kErrBadArgument);
    OpenHostDocument(VESK_TEST_PDF_DIR "/hello.pdf");  // balances the close at scope end
  }
  // Values of the other document die with it; those of cos.pdf still answer.
  EXPECT_EQ(CallHost<cosobj::IntegerValue>(integer), 42);
}

}  // namespace
