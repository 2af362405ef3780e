/*
 * Checks that a CPDFDoc mirror of a host view keeps page order, page numbers and back-pointers
 * through insert, delete, move and replace, that a failed move puts the pages back, and which
 * error codes each bad call raises. Label tags every page with an annotation whose "ID" is a
 * running number, so Labels can read the page order back while checking each page's number,
 * document and annotations. The fixture's doc, view and test come from MirrorTest, and doc starts
 * with ten pages.
 */
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "model/CosScalars.h"
#include "tests/model/MirrorFixture.h"
#include "tests/support/DumpText.h"

namespace {

// Each page carries one annotation whose "ID" is its label.
void Label(CPDFDoc& mirror, int first) {
  for (int i = 0; i < mirror.GetPageCount(); ++i) {
    CPDFAnnot* annot = NewAnnot(PageRect(10, 90, 50, 70));
    annot->SetIntValue("ID", first + i);
    mirror.GetPage(i)->AddAnnot(annot, -2);
  }
}

// The labels in page order, -1 for a page without annotations; checks every back-pointer on the
// way.
std::vector<int> Labels(const CPDFDoc& mirror) {
  std::vector<int> labels;
  for (int i = 0; i < mirror.GetPageCount(); ++i) {
    CPDFPage* page = mirror.GetPage(i);
    EXPECT_EQ(page->GetNumber(), i);
    EXPECT_EQ(page->GetDoc(), &mirror);
    for (int k = 0; k < page->GetAnnotCount(); ++k) EXPECT_EQ(page->GetAnnot(k)->GetPage(), page);
    labels.push_back(page->GetAnnotCount() == 0 ? -1 : page->GetAnnot(0)->GetIntValue("ID"));
  }
  return labels;
}

class DocumentMirrorTest : public MirrorTest {};

TEST_F(DocumentMirrorTest, PageOperationsKeepOrderNumbersAndBackPointers) {
  TestDocument helloDocument(kHelloPdf);
  // A second view of the one-page hello document serves as the source for clones; its single page
  // is labelled 100.
  const AVDoc helloView = CallHost<acroview::OpenView>(helloDocument.doc(), 0);
  CPDFDoc hello(helloView);
  Label(hello, 100);
  // Page ranges are inclusive and an empty range (first after last) changes nothing; for MovePages
  // the target index counts among the pages left after the moved ones are taken out, e.g.
  // MovePages(5, 1, 2) leaves 0,3,4,5,6,7,8,9 and inserts after index 5 (page 7), giving
  // 0,3,4,5,6,7,1,2,8,9.
  const struct {
    const char* name;
    void (*operation)(CPDFDoc& doc, const CPDFDoc& source);
    std::vector<int> labels;
  } cases[] = {
      {"insert two empty pages in front",
       [](CPDFDoc& d, const CPDFDoc&) { d.InsertPages(-1, nullptr, 0, 1); },
       {-1, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"insert a clone after page 2",
       [](CPDFDoc& d, const CPDFDoc& s) { d.InsertPages(2, &s, 0, 0); },
       {0, 1, 2, 100, 3, 4, 5, 6, 7, 8, 9}},
      {"insert nothing",
       [](CPDFDoc& d, const CPDFDoc&) { d.InsertPages(2, nullptr, 3, 2); },
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"delete 2 to 4",
       [](CPDFDoc& d, const CPDFDoc&) { d.DeletePages(2, 4); },
       {0, 1, 5, 6, 7, 8, 9}},
      {"delete beyond the end",
       [](CPDFDoc& d, const CPDFDoc&) { d.DeletePages(8, 20); },
       {0, 1, 2, 3, 4, 5, 6, 7}},
      {"delete nothing",
       [](CPDFDoc& d, const CPDFDoc&) { d.DeletePages(5, 4); },
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"move forward",
       [](CPDFDoc& d, const CPDFDoc&) { d.MovePages(5, 1, 2); },
       {0, 3, 4, 5, 6, 7, 1, 2, 8, 9}},
      {"move backward",
       [](CPDFDoc& d, const CPDFDoc&) { d.MovePages(0, 7, 8); },
       {0, 7, 8, 1, 2, 3, 4, 5, 6, 9}},
      {"move the last page first",
       [](CPDFDoc& d, const CPDFDoc&) { d.MovePages(-1, 9, 9); },
       {9, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"move nothing",
       [](CPDFDoc& d, const CPDFDoc&) { d.MovePages(3, 5, 4); },
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"replace 3 and 4",
       [](CPDFDoc& d, const CPDFDoc& s) { d.ReplacePages(3, 4, &s, 0, 0); },
       {0, 1, 2, 100, 5, 6, 7, 8, 9}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case builds its own mirror of the fixture's view and labels it 0..9, and the expected
    // lists show no earlier case's edits carry over.
    CPDFDoc mirror(view);
    Label(mirror, 0);
    c.operation(mirror, hello);
    EXPECT_EQ(Labels(mirror), c.labels);
    // The clone must reproduce the same order, and Labels then also checks that its pages point at
    // the clone, not at the mirror.
    const std::unique_ptr<CCosObject> copy(mirror.Clone());
    EXPECT_EQ(Labels(static_cast<const CPDFDoc&>(*copy)), c.labels);
  }
  EXPECT_EQ(Labels(hello), std::vector<int>{100});  // the source is not changed
  // Closes the view opened for the source document.
  CallHost<acroview::CloseView>(helloView, HostBool{1});
}

TEST_F(DocumentMirrorTest, FailedMovePutsThePagesBack) {
  Label(*doc, 0);
  // A dictionary named like a page that is none stops the move at page 3.
  CCosDict* foreign = new CCosDict();
  foreign->DictPut(AtomOf("Type"), new CCosName(AtomOf("CPDFPage")));
  doc->DictGet(AtomOf("Pages"))->ArrayInsert(3, foreign);
  // The foreign entry at index 3 makes the move fail partway; after it is taken out and the pages
  // renumbered, the labels prove the move restored the original order.
  EXPECT_EQ(RaisedBy([&] { doc->MovePages(6, 1, 4); }), kErrMissingObject);
  doc->DictGet(AtomOf("Pages"))->ArrayRemoveAt(3);
  doc->RenumberPages();
  EXPECT_EQ(Labels(*doc), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // A target below -1 is refused as a bad argument before anything moves.
  EXPECT_EQ(RaisedBy([&] { doc->MovePages(-2, 1, 2); }), kErrBadArgument);
  EXPECT_EQ(Labels(*doc), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(test.host().LiveBlocks(), 0u);  // the page tables went back
}

TEST_F(DocumentMirrorTest, RaisesTheCodesOfItsFailures) {
  CPDFDoc empty(view);
  empty.DictRemove(AtomOf("Pages"));
  CPDFPage standalone;
  standalone.AddAnnot(NewAnnot(PageRect(0, 1, 1, 0)), -2);
  // A bare integer at the head of Annots is what makes copying this page fail with
  // kErrMissingObject below.
  standalone.DictGet(AtomOf("Annots"))->ArrayInsert(0, new CCosInteger(3));
  const struct {
    const char* name;
    std::function<void()> body;
    ErrorCode code;
  } cases[] = {
      {"no view", [] { CPDFDoc d(nullptr); }, kErrBadArgument},
      {"page -1", [&] { doc->GetPage(-1); }, kErrMissingObject},
      {"page at the count", [&] { doc->GetPage(10); }, kErrBadArgument},
      {"page without Pages", [&] { empty.GetPage(0); }, kErrMissingObject},
      {"renumber without Pages", [&] { empty.RenumberPages(); }, kErrMissingObject},
      {"remove without Pages", [&] { empty.RemovePage(0, true); }, kErrNoMemory},
      {"insert null", [&] { doc->InsertPage(nullptr, 0, true); }, kErrBadArgument},
      {"remove -1", [&] { doc->RemovePage(-1, true); }, kErrBadArgument},
      {"remove beyond the end", [&] { doc->RemovePage(10, true); }, kErrCosIndexRange},
      {"copy a page with a foreign annotation", [&] { CPDFPage copy(standalone); },
       kErrMissingObject},
  };
  for (const auto& c : cases) EXPECT_EQ(RaisedBy(c.body), c.code) << c.name;
  // None of the failing calls may have changed the fixture's document.
  EXPECT_EQ(doc->GetPageCount(), 10);
}

// Equality follows the "AVDoc" entry alone: two mirrors of one view are equal even after one drops
// pages, a changed AVDoc value makes them unequal, and a page never equals a document.
TEST_F(DocumentMirrorTest, MirrorsOfOneViewAreEqualWhateverTheirPages) {
  CPDFDoc other(view);
  other.DeletePages(0, 4);
  EXPECT_TRUE(doc->IsEqual(&other));
  EXPECT_EQ(doc->GetAVDoc(), view);
  other.DictPut(AtomOf("AVDoc"), new CCosInteger(12345));
  EXPECT_FALSE(doc->IsEqual(&other));
  CPDFPage page;
  EXPECT_FALSE(doc->IsEqual(&page));
}

// The dump opens with the document's header, names its file on its own line and nests each page
// two tabs deep.
TEST_F(DocumentMirrorTest, DumpNamesTheDocumentsFile) {
  const std::string text = DumpToString([&](std::FILE* stream) { doc->Dump(stream, 0); });
  EXPECT_EQ(text.rfind("CPDFDoc Object (0x", 0), 0u);
  EXPECT_NE(text.find("pages.pdf\n"), std::string::npos);
  EXPECT_NE(text.find("\t\tCPDFPage Object (0x"), std::string::npos);
  EXPECT_EQ(test.host().LiveBlocks(), 0u);  // the path text went back
}

}  // namespace
