#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/hostapi/AcroView.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

constexpr const char* kCosPdf = VESK_TEST_PDF_DIR "/cos.pdf";

class SaveTest : public ::testing::Test {
 protected:
  TestHost test;
  TempFolder folder;

  std::string Copy(const char* name) {
    const std::string path = folder.File(name);
    std::filesystem::copy_file(kCosPdf, path);
    return path;
  }
};

std::string Contents(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

bool PassesCheck(const std::string& path) {
  return std::system(("qpdf --check " + path + " >/dev/null").c_str()) == 0;
}

struct Notified {
  std::vector<DocHandle> docs;
  ErrorCode raise = 0;
};

// Marks the first page as the zone store does: an edit made here must land in the written file.
void OnWillSave(DocHandle doc, void* clientData) {
  auto* notified = static_cast<Notified*>(clientData);
  notified->docs.push_back(doc);
  if (notified->raise != 0) HostRaise(notified->raise);
  PageHandle page = CallHost<pdmodel::AcquirePage>(doc, 0);
  const CosValue dict = CallHost<pdmodel::PageDictionary>(page);
  const CosDocHandle cos = CallHost<pdmodel::CosDocument>(doc);
  CallHost<cosobj::DictPut>(dict, AtomOf("SavedBy"),
                            CallHost<cosobj::NewName>(cos, false, AtomOf("Handler")));
  CallHost<pdmodel::ReleasePage>(page);
}

TEST_F(SaveTest, EditsAndTheHandlersEditsLandInTheWrittenFile) {
  Notified notified;
  CallHost<acroview::RegisterNotification>(kNotifyDocumentWillSave, gPlugInId,
                                           reinterpret_cast<HostProc>(&OnWillSave), &notified);
  const std::string target = folder.File("saved.pdf");
  {
    TestDocument pdf(kCosPdf);
    const CosValue page = pdf.PageDict(0);
    CallHost<cosobj::DictPut>(page, AtomOf("Edited"),
                              CallHost<cosobj::NewString>(pdf.cos(), false, "z\0z", 3));
    CallHost<cosobj::DictRemove>(page, AtomOf("VeskTest"));
    CallHost<pdmodel::SetDocumentFlags>(pdf.doc(), kDocModified);
    HostDocument& doc = test.host().Documents().Find(pdf.doc());
    doc.Save(target);
    EXPECT_EQ(notified.docs, std::vector<DocHandle>{pdf.doc()});
    EXPECT_EQ(doc.Flags() & kDocModified, 0);
  }
  EXPECT_TRUE(PassesCheck(target));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
      << "no temporary file is left";

  TestDocument reopened(target);
  const CosValue page = reopened.PageDict(0);
  std::int32_t length = 0;
  const char* bytes =
      CallHost<cosobj::StringValue>(CallHost<cosobj::DictGet>(page, AtomOf("Edited")), &length);
  EXPECT_EQ(std::string(bytes, static_cast<std::size_t>(length)), std::string("z\0z", 3));
  EXPECT_FALSE(CallHost<cosobj::DictKnown>(page, AtomOf("VeskTest")));
  EXPECT_EQ(CallHost<cosobj::NameValue>(CallHost<cosobj::DictGet>(page, AtomOf("SavedBy"))),
            AtomOf("Handler"));
}

TEST_F(SaveTest, ADocumentSavesOverItsOwnFileAgainAndAgain) {
  const std::string path = Copy("own.pdf");
  TestDocument pdf(path);
  HostDocument& doc = test.host().Documents().Find(pdf.doc());
  for (int round = 1; round <= 2; ++round) {
    CallHost<cosobj::DictPut>(pdf.PageDict(1), AtomOf("Round"),
                              CallHost<cosobj::NewInteger>(pdf.cos(), false, round));
    doc.Save(doc.FileName());
    EXPECT_TRUE(PassesCheck(path)) << round;
  }
  EXPECT_EQ(CallHost<cosobj::Type>(CallHost<cosobj::DictGet>(pdf.PageDict(0), AtomOf("VeskTest"))),
            kCosDict)
      << "objects still read from the replaced file";
  test.host().Documents().Close(test.host().Documents().Open(path));
  EXPECT_NE(Contents(path).find("/Round 2"), std::string::npos);
}

TEST_F(SaveTest, AFailedSaveLeavesTheTargetAsItWas) {
  const std::string path = Copy("kept.pdf");
  const std::string before = Contents(path);
  Notified notified;
  notified.raise = 0x20010011;
  CallHost<acroview::RegisterNotification>(kNotifyDocumentWillSave, gPlugInId,
                                           reinterpret_cast<HostProc>(&OnWillSave), &notified);
  TestDocument pdf(path);
  HostDocument& doc = test.host().Documents().Find(pdf.doc());
  EXPECT_EQ(RunGuarded([&] { doc.Save(path); }), 0x20010011) << "a raising handler stops the save";
  notified.raise = 0;
  EXPECT_EQ(RunGuarded([&] { doc.Save(folder.File("missing/out.pdf")); }), kErrDocWrite);
  EXPECT_EQ(Contents(path), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(SaveTest, AnEncryptedDocumentStaysEncrypted) {
  const std::string source = folder.File("protected.pdf");
  const std::string command = "qpdf --encrypt \"\" owner 128 --use-aes=y --extract=n -- " +
                              std::string(kCosPdf) + " " + source;
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string target = folder.File("resaved.pdf");
  {
    TestDocument pdf(source);
    CallHost<cosobj::DictPut>(pdf.PageDict(0), AtomOf("Edited"),
                              CallHost<cosobj::NewInteger>(pdf.cos(), false, 5));
    test.host().Documents().Find(pdf.doc()).Save(target);
  }
  EXPECT_TRUE(PassesCheck(target));
  TestDocument reopened(target);
  EXPECT_EQ(CallHost<pdmodel::Permissions>(reopened.doc()) & kPermCopy, 0);
  EXPECT_EQ(CallHost<cosobj::IntegerValue>(
                CallHost<cosobj::DictGet>(reopened.PageDict(0), AtomOf("Edited"))),
            5);
}

}  // namespace
