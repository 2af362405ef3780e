/*
 * Checks conversion between host Cos objects read from the test PDF and the model classes,
 * CCosDict and CCosArray, and back with DictToCos and ArrayToCos. The fixture opens cos.pdf and
 * takes page 0's dictionary and its "VeskTest" entry, which every test converts from. The tests
 * cover a round trip of every scalar and nested kind, references kept for the file's own streams
 * and objects, a limit on nesting depth, refusal of the wrong source kind, a raise when the host
 * cannot make a container, and how often the entry procedure is wrapped.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/CosArray.h"
#include "model/CosDict.h"
#include "model/CosHostConversion.h"
#include "model/CosReference.h"
#include "model/CosScalars.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

class CosHostConversionTest : public ::testing::Test {
 protected:
  TestHost test;
  TestDocument pdf{VESK_TEST_PDF_DIR "/cos.pdf"};
  // Members initialize in declaration order, so the host and the document exist before page and
  // vesk are read from them.
  CosValue page = pdf.PageDict(0);
  CosValue vesk = CallHost<cosobj::DictGet>(page, AtomOf("VeskTest"));
};

TEST_F(CosHostConversionTest, HostToModelToHostRoundTrips) {
  const CCosDict model(vesk);
  EXPECT_EQ(model.DictGet(AtomOf("Int"))->GetInteger(), 42);
  // In this 16.16 fixed format 0x28000 is 2.5.
  EXPECT_EQ(model.DictGet(AtomOf("Real"))->GetFixed(), 0x28000);
  EXPECT_EQ(model.DictGet(AtomOf("Bool"))->GetBoolean(), 1);
  EXPECT_EQ(model.DictGet(AtomOf("Name"))->GetName(), AtomOf("Hello"));
  std::int32_t length = 0;
  const char* bytes = model.DictGet(AtomOf("Str"))->GetString(&length);
  // The string keeps its embedded NULs because its length is carried with it.
  EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(length)), std::string("A\0B\0", 4));
  const CCosObject* stream = model.DictGet(AtomOf("Stream"));
  ASSERT_NE(stream, nullptr);
  // The stream is not copied into the model; it stays a reference.
  EXPECT_EQ(stream->GetType(), kCosReference);
  const CCosObject* deep = model.DictGet(AtomOf("Nested"))->DictGet(AtomOf("Deep"));
  ASSERT_EQ(deep->ArrayLength(), 3);
  EXPECT_EQ(deep->ArrayGet(1)->ArrayGet(1)->GetInteger(), 3);
  EXPECT_EQ(deep->ArrayGet(2)->DictGet(AtomOf("K"))->GetString(&length)[0], 'v');
  const CCosObject* arr = model.DictGet(AtomOf("Arr"));
  ASSERT_EQ(arr->ArrayLength(), 4) << "[1 stream 2 stream]";
  EXPECT_EQ(arr->ArrayGet(1)->GetType(), kCosReference);
  EXPECT_EQ(arr->ArrayGet(2)->GetInteger(), 2);
  // The array's second stream is the same stream as the dictionary's, so the two compare equal.
  EXPECT_TRUE(arr->ArrayGet(3)->IsEqual(stream)) << "the same stream";

  // Written back into the same document the stream came from.
  const CosValue back = model.DictToCos(pdf.cos());
  CallHost<cosobj::DictPut>(page, AtomOf("Copied"), back);
  const CCosDict again(CallHost<cosobj::DictGet>(page, AtomOf("Copied")));
  // Reading the written copy back gives a dictionary equal to the model.
  EXPECT_TRUE(again.IsEqual(&model));
  // A real number goes back to the host as a fixed value.
  EXPECT_EQ(CallHost<cosobj::Type>(CallHost<cosobj::DictGet>(back, AtomOf("Real"))), kCosFixed);
  const CosValue hostStream = CallHost<cosobj::DictGet>(vesk, AtomOf("Stream"));
  const CosValue backArr = CallHost<cosobj::DictGet>(back, AtomOf("Arr"));
  ASSERT_EQ(CallHost<cosobj::ArrayLength>(backArr), 4);
  // Both places holding the stream, in the dictionary and in the array, are written back as
  // indirect objects equal to the host's stream.
  for (const CosValue written : {CallHost<cosobj::DictGet>(back, AtomOf("Stream")),
                                 CallHost<cosobj::ArrayGet>(backArr, 3)}) {
    EXPECT_TRUE(CallHost<cosobj::IsIndirect>(written)) << "written back as the reference";
    EXPECT_TRUE(CallHost<cosobj::Equal>(written, hostStream));
  }
}

// A stream, or an array or dictionary the file holds on its own, is kept as a reference and never
// followed: the conversion copies nothing of it, and a dictionary of another document writes null.
TEST_F(CosHostConversionTest, ObjectsOfTheFilesOwnAreKeptByReference) {
  const CosValue a = CallHost<cosobj::DictGet>(page, AtomOf("Cycle"));  // A -> B -> A
  const CCosDict model(a);
  ASSERT_EQ(model.DictGet(AtomOf("Next"))->GetType(), kCosReference) << "B is not followed";
  const CosValue back = model.DictToCos(pdf.cos());
  // Writing back into the same document restores the reference to B unchanged.
  EXPECT_TRUE(CallHost<cosobj::Equal>(CallHost<cosobj::DictGet>(back, AtomOf("Next")),
                                      CallHost<cosobj::DictGet>(a, AtomOf("Next"))));

  TestDocument other{VESK_TEST_PDF_DIR "/hello.pdf"};
  // Written into another document, the reference to B becomes null, while the direct "Name" entry
  // is still written as a string.
  const CosValue elsewhere = model.DictToCos(other.cos());
  EXPECT_EQ(CallHost<cosobj::Type>(CallHost<cosobj::DictGet>(elsewhere, AtomOf("Next"))), kCosNull);
  EXPECT_EQ(CallHost<cosobj::Type>(CallHost<cosobj::DictGet>(elsewhere, AtomOf("Name"))),
            kCosString);
}

TEST_F(CosHostConversionTest, TooDeepANestIsRefused) {
  // Arrays nested n deep, each holding the next.
  auto nest = [&](int depth) {
    // Each array has room for one element, which holds the next array.
    CosValue outer = CallHost<cosobj::NewArray>(pdf.cos(), false, 1);
    CosValue inner = outer;
    for (int i = 1; i < depth; ++i) {
      const CosValue next = CallHost<cosobj::NewArray>(pdf.cos(), false, 1);
      CallHost<cosobj::ArrayPut>(inner, 0, next);
      inner = next;
    }
    return outer;
  };
  // Exactly kCosConversionDepth levels convert; one more raises kErrBadArgument, and the frame
  // depth of 0 afterwards shows the raise left no host frame open.
  EXPECT_EQ(RunGuarded([&] { CCosArray accepted(nest(kCosConversionDepth)); }), std::nullopt);
  EXPECT_EQ(RunGuarded([&] { CCosArray refused(nest(kCosConversionDepth + 1)); }), kErrBadArgument);
  EXPECT_EQ(test.host().FrameDepth(), 0u);

  const CosValue array = CallHost<cosobj::NewArray>(pdf.cos(), false, 1);
  CallHost<cosobj::ArrayPut>(array, 0, CallHost<cosobj::NullObject>());
  const CosValue pair =
      CallHost<cosobj::NewArray>(pdf.cos(), false, 2);  // the same array twice: no cycle
  CallHost<cosobj::ArrayPut>(pair, 0, array);
  CallHost<cosobj::ArrayPut>(pair, 1, array);
  // The depth limit counts nesting, not how often one array is met.
  EXPECT_EQ(RunGuarded([&] { CCosArray accepted(pair); }), std::nullopt);
}

TEST_F(CosHostConversionTest, TheWrongKindOfSourceIsRefused) {
  const CosValue integer = CallHost<cosobj::DictGet>(vesk, AtomOf("Int"));
  // An integer cannot become a dictionary, a dictionary cannot become an array, and null cannot
  // become a dictionary.
  EXPECT_EQ(RunGuarded([&] { CCosDict refused(integer); }), kErrBadArgument);
  EXPECT_EQ(RunGuarded([&] { CCosArray refused(vesk); }), kErrBadArgument);
  EXPECT_EQ(RunGuarded([&] { CCosDict refused(CallHost<cosobj::NullObject>()); }), kErrBadArgument);
}

// Answers every container request with CosValue{0, 0}, which the conversion treats as a failed
// allocation.
CosValue NoContainer(CosDocHandle, HostBool, std::int32_t) { return CosValue{0, 0}; }

TEST_F(CosHostConversionTest, AContainerTheHostCannotMakeRaises) {
  CCosDict dict;
  dict.DictPut(AtomOf("K"), new CCosInteger(1));
  CCosArray array;
  array.ArrayPut(0, new CCosInteger(1));
  test.host().Served(TableId::Cos).Serve<cosobj::NewDict>(&NoContainer);
  test.host().Served(TableId::Cos).Serve<cosobj::NewArray>(&NoContainer);
  // Both directions raise kErrNoMemory when the host gives no container.
  EXPECT_EQ(RunGuarded([&] { dict.DictToCos(pdf.cos()); }), kErrNoMemory);
  EXPECT_EQ(RunGuarded([&] { array.ArrayToCos(pdf.cos()); }), kErrNoMemory);
}

int gWraps = 0;
// Counts each wrap and gives the procedure back unchanged.
HostProc CountingWrap(ExtensionId, HostProc proc) {
  ++gWraps;
  return proc;
}

TEST_F(CosHostConversionTest, TheEntryProcedureIsWrappedOnce) {
  test.host().Served(TableId::Base).Serve<base::WrapProc>(&CountingWrap);
  gWraps = 0;
  // Three conversions may wrap the entry procedure at most once in all.
  for (int i = 0; i < 3; ++i) CCosDict converted(vesk);
  EXPECT_LE(gWraps, 1);
}

}  // namespace
