// Every refusal of the automation leaves its reason where whoever runs the host reads it: the reply
// says only yes or no.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/EngineMemory.h"
#include "platform/host/PdfEngine.h"
#include "tests/automation/AutomationFixture.h"
#include "tests/support/HostilePdf.h"

namespace {

namespace fs = std::filesystem;

// Each case in this fixture drives one refusal and checks the reason it printed on stderr.
class AutomationRefusalsTest : public AutomationServiceTest {
 protected:
  // Runs the commands; each but the last must be acknowledged. Answers what the last printed on
  // stderr, which it must have refused.
  std::string Refusal(const std::vector<std::string>& commands) {
    // The condition i + 1 < size stops before the last command, which is the only one expected to
    // be refused.
    for (std::size_t i = 0; i + 1 < commands.size(); ++i)
      EXPECT_EQ(Execute(commands[i]), kDdeAck) << commands[i];
    // Stderr is captured only around the last command, so the messages of the setup commands stay
    // out of the answer.
    testing::internal::CaptureStderr();
    const std::uintptr_t reply = Execute(commands.back());
    const std::string printed = testing::internal::GetCapturedStderr();
    // A refusal replies 0. Afterwards every view is closed with closeallpdfs without saving (0),
    // so the next case starts with no document open.
    EXPECT_EQ(reply, 0u);
    while (CallHost<acroview::ActiveView>() != nullptr) Execute("closeallpdfs;0;qrn;");
    return printed;
  }
};

TEST_F(AutomationRefusalsTest, EachRefusalSaysWhy) {
  const std::string paragraphs = kExamples + "paragraphs.pdf";
  const std::string open = "openpdf;" + paragraphs + ";qrn;";
  const std::string text = "set;0;10;10;90;90;1;150;3;qrn;";
  // At 301 characters this path passes the 260-character limit that both openpdf and extract
  // refuse.
  const std::string longPath = "/" + std::string(300, 'a');
  folder.Write("text.pdf", "this is not a PDF\n");
  const std::string readOnly = folder.File("read-only.pdf");
  fs::copy_file(paragraphs, readOnly);
  // With only read permissions the copy opens, but saving it fails, so the closes that ask to save
  // (1) refuse and leave it open.
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string locked = folder.File("locked.pdf");
  // qpdf encrypts with the user password "user", the owner password "owner" and a 256-bit key, so
  // opening the file needs a password.
  ASSERT_EQ(std::system(("qpdf --encrypt user owner 256 -- " + paragraphs + " " + locked).c_str()),
            0);
  const std::string openReadOnly = "openpdf;" + readOnly + ";qrn;";
  // Each reason is matched against the end of stderr, after ": ". paragraphs.pdf has one page, so
  // only page 0 is valid ("0 to 0").
  const struct {
    const char* what;
    std::vector<std::string> commands;
    std::string reason;
  } kCases[] = {
      {"a missing file",
       {"openpdf;" + folder.File("missing.pdf") + ";qrn;"},
       "openpdf: " + folder.File("missing.pdf") + ": No such file or directory\n"},
      {"a folder",
       {"openpdf;" + folder.path().string() + ";qrn;"},
       "openpdf: " + folder.path().string() + ": Is a directory\n"},
      {"not a PDF",
       {"openpdf;" + folder.File("text.pdf") + ";qrn;"},
       "openpdf: " + folder.File("text.pdf") + ": not a PDF file or damaged\n"},
      {"a user password",
       {"openpdf;" + locked + ";qrn;"},
       "openpdf: " + locked + ": needs a password\n"},
      {"a long path to open",
       {"openpdf;" + longPath + ";qrn;"},
       "openpdf: the path has 260 characters or more\n"},
      {"a save that fails before a close",
       {openReadOnly, text, "closepdf;1;qrn;"},
       "closepdf: the document was not saved, so it stays open\n"},
      {"a save that fails closing all",
       {openReadOnly, text, "closeallpdfs;1;qrn;"},
       "closeallpdfs: the document was not saved, so it stays open\n"},
      {"a zone without a document", {text}, "set: no document is open\n"},
      {"a page beyond the last",
       {open, "set;1;10;10;90;90;1;150;3;qrn;"},
       "set: page 1 is not a page of the document (0 to 0)\n"},
      {"an edge above 100",
       {open, "set;0;10;10;190;90;1;150;3;qrn;"},
       "set: the edges 10 10 190 90 are not all within 0 to 100 percent\n"},
      {"left not below right",
       {open, "setex;0;50.5;10;50.5;90;1;150;3;qrn;"},
       "setex: left 50.5 is not below right 50.5\n"},
      {"bottom not below top",
       {open, "set;0;10;90;90;10;1;150;3;qrn;"},
       "set: bottom 90 is not below top 10\n"},
      {"a bitmap past 2 GB",
       {open, "set;0;0;0;100;100;4;20000;3;qrn;"},
       "set: the zone's bitmap at 20000 dpi would pass 2 GB\n"},
      {"a bitmap beyond the device matrix's reach",
       {open, "set;0;90;90;100;100;4;5000;0;qrn;"},
       "set: the zone's bitmap at 5000 dpi would lie more than 32767 pixels from the page's "
       "origin\n"},
      {"removing without a document", {"removeallzones;"}, "removeallzones: no document is open\n"},
      {"extracting without a document",
       {"extract;0;" + folder.File("a.txt") + ";qrn;"},
       "extract: no document is open\n"},
      {"a document without zones",
       {open, "extract;0;" + folder.File("a.txt") + ";qrn;"},
       "extract: the document has no zones\n"},
      {"a format beyond 2",
       {open, text, "extract;3;" + folder.File("a.txt") + ";qrn;"},
       "extract: the format 3 is not 0, 1 or 2\n"},
      {"a JPEG of a text zone",
       {open, text, "extract;2;" + folder.File("a.jpg") + ";qrn;"},
       "extract: a JPEG is made of exactly one graphic zone\n"},
      {"an output that cannot be written",
       {open, text, "extract;0;" + folder.File("text.pdf/a.txt") + ";qrn;"},
       "extract: " + folder.File("text.pdf/a.txt") + " was not written: Not a directory\n"},
      {"a long output path",
       {open, text, "extract;0;" + longPath + ";qrn;"},
       "extract: the path has 260 characters or more\n"},
      {"counting pages without a document", {"getnumpages;"}, "getnumpages: no document is open\n"},
      {"a crop box without a document",
       {"getpagecropbox;0;"},
       "getpagecropbox: no document is open\n"},
      {"a crop box of no page",
       {open, "getpagecropbox;-1;"},
       "getpagecropbox: page -1 is not a page of the document (0 to 0)\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Refusal closes every view before returning, so each case starts the same way whatever the
    // case before it did.
    const std::string printed = Refusal(c.commands);
    // The plug-in's messages about the cause, if any, come first; the refusal is the last line.
    EXPECT_TRUE(printed.ends_with(": " + c.reason)) << printed;
  }
}

// std::exchange in the served proc resets this to 0, so one assignment makes exactly one
// page-count call raise.
ErrorCode gRaised = 0;  // what the served page count raises, once
// This keeps the host's own PageCount entry, so the replacement can forward every call it does not
// fail.
HostProc gServedPageCount = nullptr;

// A raise the command does not handle itself is refused with the reason the host has for the code,
// not its number.
TEST_F(AutomationRefusalsTest, AHostErrorTheCommandDoesNotHandleSaysItsReason) {
  const struct {
    ErrorCode code;
    const char* reason;
  } cases[] = {
      {kErrNoMemory, "out of memory"},
      {kErrReadingTooLong, "it took longer than the render budget"},
      {kErrDrawingFailed, "the drawing failed"},
  };
  ServedTable& model = test.host().Served(TableId::PDModel);
  gServedPageCount = model.Table()->entries[pdmodel::PageCount::number];
  // The unary plus turns the captureless lambda into a plain function pointer, which is why its
  // state goes through the two globals above.
  model.Serve<pdmodel::PageCount>(+[](DocHandle doc) -> std::int32_t {
    if (const ErrorCode code = std::exchange(gRaised, 0)) HostRaise(code);
    return reinterpret_cast<pdmodel::PageCount::Proc>(gServedPageCount)(doc);
  });
  const std::string open = "openpdf;" + kExamples + "paragraphs.pdf;qrn;";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    ASSERT_EQ(Execute(open), kDdeAck);
    // The code is armed only after the open is acknowledged, so no page count made while opening
    // can use up the raise meant for getnumpages.
    gRaised = c.code;
    const std::string printed = Refusal({"getnumpages;"});
    // The expected message names the host's reason for the code, not the code's number.
    EXPECT_TRUE(printed.ends_with(": getnumpages: failed: " + std::string(c.reason) + "\n"))
        << printed;
  }
}

// Opening takes the engine's memory as a page's reading does, the page tree's objects read with
// it: a page tree or a page's annotations that expand past the budget, a million entries here,
// refuse their document.
TEST_F(AutomationRefusalsTest, ADocumentNeedingMoreThanTheEngineBudgetIsRefusedSayingSo) {
  // There are 1 << 20 = 1048576 entries of "0 " here, about 2 MB of array text in the page
  // dictionary.
  std::string annotations = "[";
  for (int i = 0; i < 1 << 20; ++i) annotations += "0 ";
  const struct {
    const char* what;
    std::string pdf;
  } cases[] = {
      {"a page tree", PageListedTimes(1 << 20)},
      {"a page's annotations",
       MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Annots " + annotations +
                    "] >>"})},
  };
  const std::string file = folder.File("large.pdf");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder.Write("large.pdf", c.pdf);
    // The budget is lowered to 16 << 20 = 16777216 only for the refused open and restored right
    // after it, so the reopen below runs with the usual budget.
    const std::size_t saved = gEngineBudget;
    gEngineBudget = 16 << 20;
    const std::string printed = Refusal({"openpdf;" + file + ";qrn;"});
    gEngineBudget = saved;
    EXPECT_TRUE(printed.ends_with(": openpdf: " + file +
                                  ": the document needs more memory than its budget\n"))
        << printed;
    // A refused open leaves no document behind.
    EXPECT_EQ(test.host().Documents().Count(), 0u);
    // The same file now opens, which shows the budget alone caused the refusal. The close then
    // drops it without saving.
    EXPECT_EQ(Execute("openpdf;" + file + ";qrn;"), kDdeAck);
    EXPECT_EQ(Execute("closeallpdfs;0;qrn;"), kDdeAck);
  }
}

// A render budget of nothing passes the open's deadline at its first read, whatever the machine's
// speed; the same file opens once the budget is back.
TEST_F(AutomationRefusalsTest, AnOpenPastItsDeadlineIsRefusedSayingSo) {
  const std::string file = folder.File("hello.pdf");
  fs::copy_file(VESK_TEST_PDF_DIR "/hello.pdf", file);
  // A zero budget passes the open's deadline at its first read, whatever the machine's speed. The
  // budget is restored before the reopen at the end.
  test.host().Engine().SetRenderBudget(std::chrono::milliseconds(0));
  const std::string printed = Refusal({"openpdf;" + file + ";qrn;"});
  test.host().Engine().SetRenderBudget(kTestRenderBudget);
  EXPECT_TRUE(printed.ends_with(": openpdf: " + file + ": the document took too long to open\n"))
      << printed;
  EXPECT_EQ(test.host().Documents().Count(), 0u);
  EXPECT_EQ(Execute("openpdf;" + file + ";qrn;"), kDdeAck);
  EXPECT_EQ(Execute("closeallpdfs;0;qrn;"), kDdeAck);
}

}  // namespace
