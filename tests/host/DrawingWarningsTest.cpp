// The engine's warnings reach the host's stderr a few KB a drawing at most, and a stderr pipe that
// nobody reads costs warnings, never an answer or the host's end at SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/DrawnPage.h"
#include "tests/support/HostilePdf.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ServingHost.h"
#include "tests/support/TestDocument.h"
#include "tests/support/TestHost.h"

namespace {

// A page of 2,000 texts without a font and of 2,000 inline images of broken data, three warnings
// each that never repeat the one before (the engine counts repeats itself), in a few hundred bytes
// of deflated content.
std::string WarningHeavyPdf() {
  std::string content;
  for (int i = 0; i < 2000; ++i) content += "(x) Tj BI /W 1 /H 1 /BPC 8 /CS /G /F /AHx ID z> EI\n";
  std::vector<unsigned char> deflated(compressBound(content.size()));
  uLongf size = deflated.size();
  compress2(deflated.data(), &size, reinterpret_cast<const Bytef*>(content.data()), content.size(),
            Z_BEST_COMPRESSION);
  return MakePdf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R >>",
       Stream(std::string(deflated.begin(), deflated.begin() + size), " /Filter /FlateDecode")});
}

// Stderr is captured once: the document's drawing program keeps the stderr it started with.
TEST(DrawingWarningsTest, APageOfThousandsOfWarningsAddsAFewKilobytesToStderrEachDrawing) {
  TestHost test;
  ScratchFolder folder;
  folder.Write("warnings.pdf", WarningHeavyPdf());
  const TestDocument doc(folder.File("warnings.pdf"));
  ::testing::internal::CaptureStderr();
  const std::optional<ErrorCode> first = RunGuarded([&] { DrawIntoBitmap(doc.doc()); });
  const std::optional<ErrorCode> second = RunGuarded([&] { DrawIntoBitmap(doc.doc()); });
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(first, std::nullopt);
  EXPECT_EQ(second, std::nullopt);
  EXPECT_LE(said.size(), 2 * 5000u);
  const std::string shown = "warning: cannot draw text since font and size not set\n";
  const std::string counted = " more of the engine's messages not shown\n";
  EXPECT_TRUE(said.starts_with(shown)) << said.substr(0, 1000);
  const std::size_t end = said.find(counted);
  ASSERT_NE(end, std::string::npos) << said.substr(0, 1000);
  EXPECT_EQ(said.find(shown, end), said.find('\n', end) + 1) << "the second drawing's first line";
  EXPECT_TRUE(said.ends_with(counted))
      << said.substr(said.size() - std::min<std::size_t>(said.size(), 1000));
}

// A pipe filled before the host starts: each of its writes to stderr would wait for ever.
struct FullPipe {
  FullPipe() {
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    const std::string block(4096, 'x');
    while (write(ends[1], block.data(), block.size()) > 0 || write(ends[1], "x", 1) > 0) {
    }
    fcntl(ends[1], F_SETFL, 0);  // the host gets the pipe as a shell would hand it over
  }
  ~FullPipe() {
    for (int fd : ends) close(fd);
  }
  int ends[2] = {-1, -1};
};

TEST_F(ServingHostTest, AFullStderrPipeHoldsNeitherTheAnswerNorTheEndAtSigterm) {
  folder.Write("warnings.pdf", WarningHeavyPdf());
  const FullPipe errors;
  ASSERT_GE(errors.ends[1], 0);
  ServingHost host(folder, RLIM_INFINITY, errors.ends[1]);
  ASSERT_TRUE(host.Ready());
  // A graphic zone, drawn by the document's drawing program; a text zone read by the host.
  const std::vector<std::string> commands = {"openpdf;" + folder.File("warnings.pdf") + ";qrn;",
                                             "set;0;0;0;100;100;4;72;3;qrn;",
                                             "extract;1;" + folder.File("zone.bmp") + ";qrn;",
                                             "removeallzones;",
                                             "set;0;0;0;100;100;1;72;3;qrn;",
                                             "extract;0;" + folder.File("zone.txt") + ";qrn;",
                                             "extract;9;" + folder.File("refused.txt") + ";qrn;"};
  std::string answers;
  for (const std::string& command : commands)
    answers +=
        command + (command.starts_with("extract;9") ? ": not acknowledged\n" : ": acknowledged\n");
  EXPECT_EQ(RunClient(host.socket(), commands).output, answers);
  EXPECT_EQ(host.Stop(), 0) << "ended by SIGTERM as asked";
}

}  // namespace
