#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/hostapi/AcroView.h"
#include "tests/support/FolderListing.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

constexpr const char* kCosPdf = VESK_TEST_PDF_DIR "/cos.pdf";

class SaveTest : public ::testing::Test {
 protected:
  TestHost test;
  ScratchFolder folder;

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
    doc.SaveAs(target);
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
    doc.Save();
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
  EXPECT_EQ(RunGuarded([&] { doc.SaveAs(path); }), 0x20010011)
      << "a raising handler stops the save";
  notified.raise = 0;
  EXPECT_EQ(RunGuarded([&] { doc.SaveAs(folder.File("missing/out.pdf")); }), kErrDocWrite);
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
    test.host().Documents().Find(pdf.doc()).SaveAs(target);
  }
  EXPECT_TRUE(PassesCheck(target));
  TestDocument reopened(target);
  EXPECT_EQ(CallHost<pdmodel::Permissions>(reopened.doc()) & kPermCopy, 0);
  EXPECT_EQ(CallHost<cosobj::IntegerValue>(
                CallHost<cosobj::DictGet>(reopened.PageDict(0), AtomOf("Edited"))),
            5);
}

// What happens to the document's file between its open and its save, as anyone who may write the
// folder could do it.
enum class Change { None, NameMadeALink, LinkRetargeted, FileReplaced, FileRemoved };

// The save goes to the file the document was opened from, and only while its name still leads
// there: otherwise it is refused before anything is written, and no file anywhere changes.
TEST_F(SaveTest, ASaveGoesOnlyToTheFileOpenedWhileItsNameStillLeadsThere) {
  const struct {
    const char* what;
    bool throughLink;  // opened as link.pdf, a link to doc.pdf
    bool otherName;    // the first save names the file another way
    Change change;
    ErrorCode raised;
  } cases[] = {
      {"an unchanged file", false, false, Change::None, 0},
      {"an unchanged link", true, false, Change::None, 0},
      {"the file named another way", false, true, Change::None, 0},
      {"the name replaced by a link to another file", false, false, Change::NameMadeALink,
       kErrDocChanged},
      {"the link opened through now names another file", true, false, Change::LinkRetargeted,
       kErrDocChanged},
      {"another file renamed over the file", false, false, Change::FileReplaced, kErrDocChanged},
      {"the file removed", false, false, Change::FileRemoved, kErrDocChanged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path dir = folder.path() / "case";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    const std::string doc = (dir / "doc.pdf").string(), link = (dir / "link.pdf").string();
    const std::string victim = (dir / "victim.pdf").string(), moved = (dir / "moved.pdf").string();
    std::filesystem::copy_file(kCosPdf, doc);
    std::ofstream(victim) << "a file the document was never opened from";
    ASSERT_EQ(symlink(doc.c_str(), link.c_str()), 0);

    TestDocument pdf(c.throughLink ? link : doc);
    HostDocument& opened = test.host().Documents().Find(pdf.doc());
    switch (c.change) {
      case Change::None: break;
      case Change::NameMadeALink:
        std::filesystem::rename(doc, moved);
        ASSERT_EQ(symlink(victim.c_str(), doc.c_str()), 0);
        break;
      case Change::LinkRetargeted:
        std::filesystem::remove(link);
        ASSERT_EQ(symlink(victim.c_str(), link.c_str()), 0);
        break;
      case Change::FileReplaced:
        std::ofstream(moved) << "a new file under the old name";
        std::filesystem::rename(moved, doc);
        break;
      case Change::FileRemoved: std::filesystem::remove(doc); break;
    }
    std::map<std::string, std::string> before = FolderListing(dir);

    // Each save is a new file in the old one's place: the second must find the first's.
    for (int round = 1; round <= 2; ++round) {
      SCOPED_TRACE(round);
      CallHost<cosobj::DictPut>(pdf.PageDict(1), AtomOf("Round"),
                                CallHost<cosobj::NewInteger>(pdf.cos(), false, round));
      const auto raised = RunGuarded([&] {
        if (round == 1 && c.otherName) opened.SaveAs((dir / "." / "doc.pdf").string());
        else opened.Save();
      });
      EXPECT_EQ(raised.value_or(0), c.raised);
      if (c.raised == 0) {
        EXPECT_NE(Contents(doc).find("/Round " + std::to_string(round)), std::string::npos);
      }
    }
    std::map<std::string, std::string> after = FolderListing(dir);
    if (c.raised != 0) {
      EXPECT_EQ(after, before) << "nothing written anywhere";
    } else {
      EXPECT_TRUE(PassesCheck(doc));
      EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays a link";
      after.erase("doc.pdf");
      before.erase("doc.pdf");
      EXPECT_EQ(after, before) << "no other file written, no temporary file left";
    }
  }
}

}  // namespace
