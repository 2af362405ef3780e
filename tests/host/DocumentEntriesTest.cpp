/*
 * Checks the host's document entry points through CallHost against a TestHost, using the fixture
 * PDFs and files built on the spot. The tests cover page geometry and rotation, page handles that
 * are counted and outlive their release, and raw information text cut to the caller's buffer. They
 * also cover PDF text turned into the current ANSI code page, the document's file path, and one
 * shared, reference-counted document per opened path. The remaining tests cover the error code for
 * each kind of unopenable file, permissions taken from encryption, and the modified flag. Failures
 * that the host raises are caught by RunGuarded, which gives back the error code.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/hostapi/AcroSupport.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"
#include "tests/win/AnsiSetting.h"

namespace {

// cos.pdf, as these tests read it, has three pages, a Producer of "Vesk (test)" and a Title stored
// as UTF-16 bytes.
constexpr const char* kCosPdf = VESK_TEST_PDF_DIR "/cos.pdf";
// hello.pdf has one page, no information dictionary and no encryption.
constexpr const char* kHelloPdf = VESK_TEST_PDF_DIR "/hello.pdf";

// Each test gets its own TestHost, built before the test body and destroyed after it.
class DocumentEntriesTest : public ::testing::Test {
 protected:
  TestHost test;
};

// Fills a zeroed rect through either box entry, so the media and crop checks can share one loop.
FixedRect Box(void (*entry)(PageHandle, FixedRect*), PageHandle page) {
  FixedRect box{};
  entry(page, &box);
  return box;
}

TEST_F(DocumentEntriesTest, PagesAnswerTheirInheritedGeometry) {
  TestDocument pdf(kCosPdf);
  ASSERT_EQ(CallHost<pdmodel::PageCount>(pdf.doc()), 3);
  // The rects are given as left, top, right, bottom in fixed point, so a 612 by 792 page reads {0,
  // 792, 612, 0}.
  const struct {
    int index;
    int rotation;
    FixedRect media, crop;
  } cases[] = {
      {0,
       90,
       {0, FixedFromInt(792), FixedFromInt(612), 0},
       {FixedFromInt(10), FixedFromInt(400), 0x12C8000, FixedFromInt(20)}},
      {1,
       270,
       {0, FixedFromInt(792), FixedFromInt(612), 0},
       {0, FixedFromInt(792), FixedFromInt(612), 0}},  // inverted box
      {2,
       0,
       {0, FixedFromInt(600), FixedFromInt(500), 0},
       {0, FixedFromInt(600), FixedFromInt(500), 0}},  // 45 degrees
  };
  for (const auto& c : cases) {
    PageHandle page = CallHost<pdmodel::AcquirePage>(pdf.doc(), c.index);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(CallHost<pdmodel::PageRotation>(page), c.rotation) << c.index;
    // Pairs each box entry with its expected rect, so every page is checked against both its media
    // box and its crop box.
    for (auto [entry, expected] : {std::pair{HostEntryProc<pdmodel::PageMediaBox>(), c.media},
                                   std::pair{HostEntryProc<pdmodel::PageCropBox>(), c.crop}}) {
      const FixedRect box = Box(entry, page);
      EXPECT_EQ(box.left, expected.left) << c.index;
      EXPECT_EQ(box.top, expected.top) << c.index;
      EXPECT_EQ(box.right, expected.right) << c.index;
      EXPECT_EQ(box.bottom, expected.bottom) << c.index;
    }
    CallHost<pdmodel::ReleasePage>(page);
  }
  // Indexes outside 0..2 give a null handle instead of raising.
  for (int outside : {-1, 3, 1000})
    EXPECT_EQ(CallHost<pdmodel::AcquirePage>(pdf.doc(), outside), nullptr) << outside;
}

TEST_F(DocumentEntriesTest, PagesAreCountedAndOutliveTheirRelease) {
  TestDocument pdf(kCosPdf);
  PageHandle first = CallHost<pdmodel::AcquirePage>(pdf.doc(), 0);
  // A second acquire of the same page gives back the same handle, so two releases balance the two
  // acquires and a third is refused.
  EXPECT_EQ(CallHost<pdmodel::AcquirePage>(pdf.doc(), 0), first) << "one handle per page";
  CallHost<pdmodel::ReleasePage>(first);
  CallHost<pdmodel::ReleasePage>(first);
  EXPECT_EQ(RunGuarded([&] { CallHost<pdmodel::ReleasePage>(first); }), kErrBadArgument)
      << "released too often";
  EXPECT_EQ(CallHost<pdmodel::PageRotation>(first), 90)
      << "a released page handle stays valid with its document";
  // 77 was never handed out as a page handle, so the entry refuses it with kErrBadArgument.
  EXPECT_EQ(RunGuarded([] {
              CallHost<pdmodel::PageRotation>(reinterpret_cast<PageHandle>(std::uintptr_t{77}));
            }),
            kErrBadArgument);
}

TEST_F(DocumentEntriesTest, InformationTextIsRawAndBoundedByTheBuffer) {
  TestDocument pdf(kCosPdf);
  char buffer[256];
  // The result counts the bytes copied, without the terminator: "Vesk (test)" is 11 bytes, and a
  // 5-byte buffer holds 4 of them plus the terminator.
  EXPECT_EQ(CallHost<pdmodel::InfoText>(pdf.doc(), "Producer", buffer, 256), 11);
  EXPECT_STREQ(buffer, "Vesk (test)");
  EXPECT_EQ(CallHost<pdmodel::InfoText>(pdf.doc(), "Producer", buffer, 5), 4);
  EXPECT_STREQ(buffer, "Vesk");
  EXPECT_EQ(CallHost<pdmodel::InfoText>(pdf.doc(), "Title", buffer, 256), 6)
      << "UTF-16 bytes as stored";
  // A missing key gives 0 and an empty string.
  EXPECT_EQ(CallHost<pdmodel::InfoText>(pdf.doc(), "Author", buffer, 256), 0);
  EXPECT_STREQ(buffer, "");
  TestDocument bare(kHelloPdf);
  EXPECT_EQ(CallHost<pdmodel::InfoText>(bare.doc(), "Producer", buffer, 256), 0)
      << "no information dictionary";
}

TEST_F(DocumentEntriesTest, PdfTextBecomesAnsiText) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"Windows 95", "Windows 95"},
      {"\x80\x85", "\x95\x96"},    // PDFDocEncoding bullet and en dash
      {"\xE9t\xE9", "\xE9t\xE9"},  // Latin-1 range kept
      {std::string("\xFE\xFF\x20\xAC\x00\x41", 6),
       "\x80"
       "A"},                                      // UTF-16BE euro
      {std::string("\xFE\xFF\x4E\x2D", 4), "?"},  // outside the code page
      {"", ""},
  };
  for (const auto& c : cases) {
    char out[64];
    // The result is the byte count, so the string is built from n and not from a terminator.
    const auto n = CallHost<pdmodel::PdfTextToPlatform>(
        c.in.data(), static_cast<std::int32_t>(c.in.size()), out, 64);
    EXPECT_EQ(std::string(out, static_cast<std::size_t>(n)), c.out) << c.in;
  }
  char small[4];
  // A 4-byte buffer keeps 3 characters plus the terminator, so the result is 3.
  EXPECT_EQ(CallHost<pdmodel::PdfTextToPlatform>("Macintosh", 9, small, 4), 3);
  EXPECT_STREQ(small, "Mac");

  // Switches the code page to 932 from here on, where the one kanji becomes 2 bytes and 'A' adds
  // 1, for 3 in all.
  AnsiSetting japanese("932");
  const std::string kanji("\xFE\xFF\x65\xE5\x00\x41", 6);  // U+65E5, 'A'
  char out[8];
  EXPECT_EQ(CallHost<pdmodel::PdfTextToPlatform>(kanji.data(), 6, out, 8), 3);
  EXPECT_STREQ(out,
               "\x93\xFA"
               "A");
  // A 2-byte buffer can't hold the 2-byte character and a terminator, so nothing is written and
  // the result is 0.
  EXPECT_EQ(CallHost<pdmodel::PdfTextToPlatform>(kanji.data(), 6, out, 2), 0)
      << "a character is never cut";
}

TEST_F(DocumentEntriesTest, TheDocumentFileGivesItsPathText) {
  TestDocument pdf(kCosPdf);
  // The path text is allocated by the host and handed back through the file system, and LiveBlocks
  // then shows that nothing is left allocated.
  const FileSystemHandle fileSystem = CallHost<acrosupport::DefaultFileSystem>(0, 0);
  char* text = CallHost<acrosupport::PathToText>(CallHost<pdmodel::DocumentFile>(pdf.doc()));
  EXPECT_STREQ(text, kCosPdf);
  CallHost<acrosupport::ReleasePathText>(fileSystem, text);
  EXPECT_EQ(test.host().LiveBlocks(), 0u);
  EXPECT_EQ(CallHost<acrosupport::PathFromText>(kCosPdf, fileSystem),
            CallHost<pdmodel::DocumentFile>(pdf.doc()));
}

TEST_F(DocumentEntriesTest, OpeningTheSameFileAgainSharesTheDocument) {
  // Opening the same path twice gives one handle with a reference count of 2, and each close drops
  // one reference.
  DocHandle first = OpenHostDocument(kCosPdf);
  DocHandle second = OpenHostDocument(kCosPdf);
  EXPECT_EQ(first, second);
  EXPECT_EQ(test.host().Documents().Find(first).References(), 2);
  CallHost<pdmodel::CloseDocument>(first);
  EXPECT_EQ(CallHost<pdmodel::PageCount>(second), 3) << "one reference is left";
  CallHost<pdmodel::CloseDocument>(second);
  EXPECT_EQ(test.host().Documents().Count(), 0u);
  // Once the last reference is closed, the old handle is refused.
  EXPECT_EQ(RunGuarded([&] { CallHost<pdmodel::PageCount>(first); }), kErrBadArgument);
  DocHandle reopened = OpenHostDocument(kCosPdf);
  EXPECT_NE(reopened, first) << "a closed document's handle never names a new one";
  CallHost<pdmodel::CloseDocument>(reopened);
}

TEST_F(DocumentEntriesTest, FilesThatCannotBeOpenedAreRefusedWithTheirReason) {
  ScratchFolder folder;
  std::ofstream(folder.File("text.pdf")) << "this is not a PDF\n";
  const std::string locked = folder.File("locked.pdf");
  // Encrypts with the user password "user", so opening the file without it needs a password; qpdf
  // must be installed for this case.
  const std::string command =
      "qpdf --encrypt user owner 256 -- " + std::string(kHelloPdf) + " " + locked;
  ASSERT_EQ(std::system(command.c_str()), 0);
  // A FIFO with no writer would block the open; a device would never end.
  ASSERT_EQ(mkfifo(folder.File("fifo.pdf").c_str(), 0600), 0);
  // A link to the FIFO is refused like the FIFO itself.
  std::filesystem::create_symlink(folder.File("fifo.pdf"), folder.File("link.pdf"));
  const struct {
    std::string path;
    ErrorCode code;
  } cases[] = {
      {folder.File("text.pdf"), kErrDocNotPdf},
      {folder.File("missing.pdf"), kErrDocNotPdf},
      {locked, kErrDocNeedsPassword},
      {folder.File("fifo.pdf"), kErrDocNotFile},
      {folder.File("link.pdf"), kErrDocNotFile},
      {"/dev/zero", kErrDocNotFile},
      {"/dev/urandom", kErrDocNotFile},
      {folder.path().string(), kErrDocNotFile},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunGuarded([&] { OpenHostDocument(c.path); }), c.code) << c.path;
    // No refused open leaves a document registered.
    EXPECT_EQ(test.host().Documents().Count(), 0u);
  }
}

TEST_F(DocumentEntriesTest, PermissionsComeFromTheEncryption) {
  ScratchFolder folder;
  const std::string protectedPdf = folder.File("protected.pdf");
  // The empty user password lets the file open, and --extract=n is what clears the copy permission
  // checked below.
  const std::string command = "qpdf --encrypt \"\" owner 128 --use-aes=y --extract=n -- " +
                              std::string(kHelloPdf) + " " + protectedPdf;
  ASSERT_EQ(std::system(command.c_str()), 0);
  TestDocument locked(protectedPdf);
  EXPECT_EQ(CallHost<pdmodel::PageCount>(locked.doc()), 1) << "the empty user password opens it";
  EXPECT_EQ(CallHost<pdmodel::Permissions>(locked.doc()) & kPermCopy, 0);
  TestDocument open(kHelloPdf);
  EXPECT_EQ(CallHost<pdmodel::Permissions>(open.doc()), -1)
      << "an unencrypted document allows everything";
}

TEST_F(DocumentEntriesTest, FlagsMarkTheDocumentModified) {
  TestDocument pdf(kHelloPdf);
  HostDocument& doc = test.host().Documents().Find(pdf.doc());
  EXPECT_EQ(doc.Flags() & kDocModified, 0);
  // Setting kDocModified through the entry is seen directly through HostDocument::Flags.
  CallHost<pdmodel::SetDocumentFlags>(pdf.doc(), kDocModified);
  EXPECT_EQ(doc.Flags() & kDocModified, kDocModified);
}

}  // namespace
