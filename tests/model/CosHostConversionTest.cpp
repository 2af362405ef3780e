#include <gtest/gtest.h>

#include <string>

#include "model/CosArray.h"
#include "model/CosDict.h"
#include "model/CosHostConversion.h"
#include "model/CosScalars.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

class CosHostConversionTest : public ::testing::Test {
 protected:
  TestHost test;
  TestDocument pdf{VESK_TEST_PDF_DIR "/cos.pdf"};
  CosValue page = pdf.PageDict(0);
  CosValue vesk = CallHost<cosobj::DictGet>(page, AtomOf("VeskTest"));
};

TEST_F(CosHostConversionTest, HostToModelToHostRoundTrips) {
  const CCosDict model(vesk);
  EXPECT_EQ(model.DictGet(AtomOf("Int"))->GetInteger(), 42);
  EXPECT_EQ(model.DictGet(AtomOf("Real"))->GetFixed(), 0x28000);
  EXPECT_EQ(model.DictGet(AtomOf("Bool"))->GetBoolean(), 1);
  EXPECT_EQ(model.DictGet(AtomOf("Name"))->GetName(), AtomOf("Hello"));
  std::int32_t length = 0;
  const char* bytes = model.DictGet(AtomOf("Str"))->GetString(&length);
  EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(length)), std::string("A\0B\0", 4));
  EXPECT_FALSE(model.DictKnown(AtomOf("Stream"))) << "a stream entry is left out";
  const CCosObject* deep = model.DictGet(AtomOf("Nested"))->DictGet(AtomOf("Deep"));
  ASSERT_EQ(deep->ArrayLength(), 3);
  EXPECT_EQ(deep->ArrayGet(1)->ArrayGet(1)->GetInteger(), 3);
  EXPECT_EQ(deep->ArrayGet(2)->DictGet(AtomOf("K"))->GetString(&length)[0], 'v');
  const CCosObject* arr = model.DictGet(AtomOf("Arr"));
  ASSERT_EQ(arr->ArrayLength(), 3) << "[1 stream 2 stream]: the last stream goes";
  EXPECT_EQ(arr->ArrayGet(1)->GetType(), kCosNull) << "the middle stream's index is filled";
  EXPECT_EQ(arr->ArrayGet(2)->GetInteger(), 2);

  const CosValue back = model.DictToCos(pdf.cos());
  CallHost<cosobj::DictPut>(page, AtomOf("Copied"), back);
  const CCosDict again(CallHost<cosobj::DictGet>(page, AtomOf("Copied")));
  EXPECT_TRUE(again.IsEqual(&model));
  EXPECT_EQ(CallHost<cosobj::Type>(CallHost<cosobj::DictGet>(back, AtomOf("Real"))), kCosFixed);
  EXPECT_EQ(CallHost<cosobj::ArrayLength>(CallHost<cosobj::DictGet>(back, AtomOf("Arr"))), 3);
}

TEST_F(CosHostConversionTest, ACycleOrTooDeepANestIsRefused) {
  const CosValue cycle = CallHost<cosobj::DictGet>(page, AtomOf("Cycle"));  // A -> B -> A
  EXPECT_EQ(RunGuarded([&] { CCosDict refused(cycle); }), kErrBadArgument);
  EXPECT_EQ(test.host().FrameDepth(), 0u);

  // Arrays nested n deep, each holding the next.
  auto nest = [&](int depth) {
    CosValue outer = CallHost<cosobj::NewArray>(pdf.cos(), false, 1);
    CosValue inner = outer;
    for (int i = 1; i < depth; ++i) {
      const CosValue next = CallHost<cosobj::NewArray>(pdf.cos(), false, 1);
      CallHost<cosobj::ArrayPut>(inner, 0, next);
      inner = next;
    }
    return outer;
  };
  EXPECT_EQ(RunGuarded([&] { CCosArray accepted(nest(kCosConversionDepth)); }), std::nullopt);
  EXPECT_EQ(RunGuarded([&] { CCosArray refused(nest(kCosConversionDepth + 1)); }), kErrBadArgument);

  const CosValue array = CallHost<cosobj::NewArray>(pdf.cos(), false, 1);
  CallHost<cosobj::ArrayPut>(array, 0, CallHost<cosobj::NullObject>());
  const CosValue pair =
      CallHost<cosobj::NewArray>(pdf.cos(), false, 2);  // the same array twice: no cycle
  CallHost<cosobj::ArrayPut>(pair, 0, array);
  CallHost<cosobj::ArrayPut>(pair, 1, array);
  EXPECT_EQ(RunGuarded([&] { CCosArray accepted(pair); }), std::nullopt);
}

TEST_F(CosHostConversionTest, TheWrongKindOfSourceIsRefused) {
  const CosValue integer = CallHost<cosobj::DictGet>(vesk, AtomOf("Int"));
  EXPECT_EQ(RunGuarded([&] { CCosDict refused(integer); }), kErrBadArgument);
  EXPECT_EQ(RunGuarded([&] { CCosArray refused(vesk); }), kErrBadArgument);
  EXPECT_EQ(RunGuarded([&] { CCosDict refused(CallHost<cosobj::NullObject>()); }), kErrBadArgument);
}

CosValue NoContainer(CosDocHandle, HostBool, std::int32_t) { return CosValue{0, 0}; }

TEST_F(CosHostConversionTest, AContainerTheHostCannotMakeRaises) {
  CCosDict dict;
  dict.DictPut(AtomOf("K"), new CCosInteger(1));
  CCosArray array;
  array.ArrayPut(0, new CCosInteger(1));
  test.host().Served(TableId::Cos).Serve<cosobj::NewDict>(&NoContainer);
  test.host().Served(TableId::Cos).Serve<cosobj::NewArray>(&NoContainer);
  EXPECT_EQ(RunGuarded([&] { dict.DictToCos(pdf.cos()); }), kErrNoMemory);
  EXPECT_EQ(RunGuarded([&] { array.ArrayToCos(pdf.cos()); }), kErrNoMemory);
}

int gWraps = 0;
HostProc CountingWrap(ExtensionId, HostProc proc) {
  ++gWraps;
  return proc;
}

TEST_F(CosHostConversionTest, TheEntryProcedureIsWrappedOnce) {
  test.host().Served(TableId::Base).Serve<base::WrapProc>(&CountingWrap);
  gWraps = 0;
  for (int i = 0; i < 3; ++i) CCosDict converted(vesk);
  EXPECT_LE(gWraps, 1);
}

}  // namespace
