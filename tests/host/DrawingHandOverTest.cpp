// What a document's drawing program is handed beside the file: nothing after a save, the changed
// objects alone while changes are unsaved, the cross-reference the host found for a file it
// repaired, and the file as the host reads it whatever its header.
#include <gtest/gtest.h>
#include <mupdf/pdf.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/DocumentChanges.h"
#include "platform/host/EngineCall.h"
#include "platform/host/Host.h"
#include "platform/host/PageEdits.h"
#include "platform/win/Gdi.h"
#include "tests/support/DrawnPage.h"
#include "tests/support/HostilePdf.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

const ColorRef kRed = MakeRgb(255, 0, 0), kGreen = MakeRgb(0, 255, 0), kBlue = MakeRgb(0, 0, 255);

// Pages filled red, green and blue, then filler objects of some 1 KB each: a file much larger
// than any of its pages' objects.
std::string ThreePagesAndFiller(int fillers = 2000) {
  std::vector<std::string> bodies = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 6 0 R >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 7 0 R >>",
      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 8 0 R >>",
      Stream("1 0 0 rg 0 0 300 200 re f"),
      Stream("0 1 0 rg 0 0 300 200 re f"),
      Stream("0 0 1 rg 0 0 300 200 re f")};
  for (int i = 0; i < fillers; ++i) bodies.push_back(Stream(std::string(1000, 'x')));
  return MakePdf(bodies);
}

// Its cross-reference table lost: the engine repairs the file at the open.
std::string WithoutCrossReference(std::string pdf) {
  pdf.replace(pdf.rfind("xref\n"), 4, "xxxx");
  return pdf;
}

DocumentChanges Pending(HostDocument& doc) {
  DocumentChanges changes;
  EXPECT_EQ(doc.Changes().Pending(doc, UINT64_MAX, changes), DrawingEnd::kDrawn);
  return changes;
}

std::size_t HandedBytes(const DocumentChanges& changes) {
  return changes.tailBytes + changes.objects.size();
}

ColorRef FirstPageColor(const TestDocument& doc) {
  const std::vector<ColorRef> drawn = DrawIntoBitmap(doc.doc(), 0, {{150, 100}});
  return drawn.empty() ? 0 : drawn[0];
}

}  // namespace

// The document saved is read from the file written; only what changed since is handed over.
TEST(DrawingHandOverTest, ADrawingAfterASaveIsHandedNothing) {
  TestHost test;
  ScratchFolder folder;
  folder.Write("pages.pdf", ThreePagesAndFiller());
  const TestDocument doc(folder.File("pages.pdf"));
  HostDocument& opened = test.host().Documents().Find(doc.doc());
  ASSERT_EQ(RunGuarded([&] { DeletePages(opened, 0, 0); }), std::nullopt);
  ASSERT_EQ(RunGuarded([&] { opened.Save(); }), std::nullopt);
  const DocumentChanges saved = Pending(opened);
  EXPECT_EQ(HandedBytes(saved), 0u);
  EXPECT_NE(saved.file, opened.FileDescriptor()) << "the file written, not the one opened";
  EXPECT_EQ(FirstPageColor(doc), kGreen);

  ASSERT_EQ(RunGuarded([&] { DeletePages(opened, 0, 0); }), std::nullopt);
  const DocumentChanges changed = Pending(opened);
  EXPECT_GT(HandedBytes(changed), 0u);
  EXPECT_LT(HandedBytes(changed), 1000u) << changed.objects;
  EXPECT_EQ(FirstPageColor(doc), kBlue);
}

// One page's dictionary changed, as a zone dragged stores it, in a file of 2 MB: its record is
// all the program is handed, for a sound file and for a repaired one alike.
TEST(DrawingHandOverTest, AnUnsavedChangeIsHandedOverAlone) {
  TestHost test;
  ScratchFolder folder;
  for (const bool repaired : {false, true}) {
    SCOPED_TRACE(repaired ? "a repaired file" : "a sound file");
    const std::string pdf = ThreePagesAndFiller();
    folder.Write("pages.pdf", repaired ? WithoutCrossReference(pdf) : pdf);
    const TestDocument doc(folder.File("pages.pdf"));
    HostDocument& opened = test.host().Documents().Find(doc.doc());
    EXPECT_EQ(FirstPageColor(doc), kRed);
    const DocumentChanges before = Pending(opened);
    EXPECT_TRUE(before.objects.empty());
    ASSERT_EQ(RunGuarded([&] {
                EngineCall(opened.Context(), kErrBadArgument, [&] {
                  pdf_obj* page = opened.PageObject(0);
                  pdf_dict_puts_drop(opened.Context(), page, "QRNPrivAnnots",
                                     pdf_new_dict(opened.Context(), opened.Pdf(), 1));
                });
              }),
              std::nullopt);
    const DocumentChanges after = Pending(opened);
    EXPECT_EQ(after.tailBytes, before.tailBytes);
    EXPECT_LT(after.objects.size(), 200u) << after.objects;
    EXPECT_EQ(after.objects.rfind("3 o ", 0), 0u) << "the page's own record: " << after.objects;
    EXPECT_EQ(FirstPageColor(doc), kRed);
  }
}

// The engine says when it repairs a file; the program, handed the cross-reference the host found,
// reads the file without searching it again.
TEST(DrawingHandOverTest, ARepairedFileIsNotRepairedAgainByItsProgram) {
  TestHost test;
  ScratchFolder folder;
  const std::string pdf = WithoutCrossReference(ThreePagesAndFiller());
  folder.Write("repaired.pdf", pdf);
  const TestDocument doc(folder.File("repaired.pdf"));
  HostDocument& opened = test.host().Documents().Find(doc.doc());
  ASSERT_TRUE(pdf_was_repaired(opened.Context(), opened.Pdf()));
  ::testing::internal::CaptureStderr();
  std::optional<ColorRef> drawn;
  const std::optional<ErrorCode> code = RunGuarded([&] { drawn = FirstPageColor(doc); });
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, std::nullopt) << said;
  EXPECT_EQ(drawn, kRed);
  EXPECT_EQ(said.find("repair"), std::string::npos) << said;
  const DocumentChanges changes = Pending(opened);
  EXPECT_GT(changes.tailBytes, 0u);
  EXPECT_LT(changes.tailBytes, pdf.size() / 20) << "the cross-reference, not the document";
}

// A file whose header is damaged draws as the host reads it.
TEST(DrawingHandOverTest, DamagedHeadersDraw) {
  TestHost test;
  ScratchFolder folder;
  const std::string pdf = ThreePagesAndFiller(0);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"junk before the header", std::string(1000, 'j') + "\n" + pdf},
      {"no header", pdf.substr(pdf.find('\n') + 1)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    folder.Write("damaged.pdf", bytes);
    const TestDocument doc(folder.File("damaged.pdf"));
    std::vector<ColorRef> drawn;
    ::testing::internal::CaptureStderr();
    const std::optional<ErrorCode> code = RunGuarded([&] {
      drawn = DrawIntoBitmap(doc.doc(), 2, {{150, 100}});
    });
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, std::nullopt) << said;
    EXPECT_EQ(drawn, std::vector<ColorRef>{kBlue});
  }
}
