// A save, its about-to-be-written handlers included, keeps to the engine's budget and ends once the
// host is told to stop. The handlers guard their reads, as the plug-in's do, so the host itself
// must refuse the save: the file stays as it was, and the document keeps its edits for a later
// save.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/host/EngineMemory.h"
#include "platform/host/StopFlag.h"
#include "platform/hostapi/AcroView.h"
#include "tests/support/FolderListing.h"
#include "tests/support/LargePdfs.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

struct Handler {
  bool stop = false;     // tells the host to stop first, as a signal would
  ErrorCode raised = 0;  // by the read of the page's annotations, which it guards
};

// Walks the page's annotations, as a handler storing something beside them would.
void ReadAnnotations(DocHandle doc, void* clientData) {
  auto& handler = *static_cast<Handler*>(clientData);
  if (handler.stop) RequestHostStop();
  handler.raised =
      RunGuarded([&] {
        PageHandle page = CallHost<pdmodel::AcquirePage>(doc, 0);
        const CosValue dict = CallHost<pdmodel::PageDictionary>(page);
        CallHost<pdmodel::ReleasePage>(page);
        CallHost<cosobj::ArrayLength>(CallHost<cosobj::DictGet>(dict, AtomOf("Annots")));
      }).value_or(0);
}

// A million entries take the engine some 40 MB, far past a budget of 4 MB over what it holds.
TEST(SaveBoundsTest, ASaveStoppedOrPastTheBudgetIsRefusedAndTheDocumentSavesLater) {
  const struct {
    const char* what;
    bool stop;
    std::size_t budgetOverHeld;
    ErrorCode raised;
  } cases[] = {
      {"the host told to stop", true, gEngineBudget, kErrReadingStopped},
      {"past the budget", false, 4 << 20, kErrNoMemory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestHost test;
    ScratchFolder folder;
    const std::string file = folder.File("annotated.pdf"), target = folder.File("target.pdf");
    WriteAnnotatedPdf(file, 1 << 20);
    std::filesystem::copy_file(file, target);
    Handler handler{c.stop};
    CallHost<acroview::RegisterNotification>(
        kNotifyDocumentWillSave, gPlugInId, reinterpret_cast<HostProc>(&ReadAnnotations), &handler);
    TestDocument pdf(file);
    CallHost<cosobj::DictPut>(pdf.PageDict(0), AtomOf("Edited"),
                              CallHost<cosobj::NewInteger>(pdf.cos(), false, 1));
    HostDocument& doc = test.host().Documents().Find(pdf.doc());
    const auto before = FolderListing(folder.path());

    const std::size_t saved = gEngineBudget;
    gEngineBudget = test.host().Engine().Memory().LiveBytes() + c.budgetOverHeld;
    const auto raised = RunGuarded([&] { doc.SaveAs(target); });
    gEngineBudget = saved;
    ClearHostStop();
    EXPECT_NE(handler.raised, 0) << "the handler's read failed, and the handler went on";
    EXPECT_EQ(raised.value_or(0), c.raised) << "the save";
    EXPECT_EQ(FolderListing(folder.path()), before) << "no file changed, no temporary file left";

    handler = Handler{};
    EXPECT_EQ(RunGuarded([&] { doc.SaveAs(target); }), std::nullopt);
    TestDocument written(target);
    EXPECT_EQ(CallHost<cosobj::IntegerValue>(
                  CallHost<cosobj::DictGet>(written.PageDict(0), AtomOf("Edited"))),
              1)
        << "the edit made before the refused save";
  }
}

}  // namespace
