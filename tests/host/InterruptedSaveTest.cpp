// vesk-host ended by a signal while it saves a document of many MB by hand: nothing is left
// beside the document, which stays whole, at whichever moment of the write the signal comes.
#include <dirent.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/FolderListing.h"
#include "tests/support/ScratchFolder.h"

namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::Pair;

constexpr off_t kStreamBytes = 24 << 20;

// One blank page and, beside it, a stream of kStreamBytes that every save copies whole.
void WriteHeavyPdf(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "%PDF-1.4\n";
  const std::streamoff catalog = out.tellp();
  out << "1 0 obj\n<< /Type /Catalog /Pages 2 0 R /Heavy 4 0 R >>\nendobj\n";
  const std::streamoff pages = out.tellp();
  out << "2 0 obj\n<< /Type /Pages /Count 1 /Kids [3 0 R] >>\nendobj\n";
  const std::streamoff page = out.tellp();
  out << "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>\nendobj\n";
  const std::streamoff heavy = out.tellp();
  out << "4 0 obj\n<< /Length " << kStreamBytes << " >>\nstream\n";
  const std::string block(1 << 20, 'v');
  for (off_t written = 0; written < kStreamBytes; written += block.size()) out << block;
  out << "\nendstream\nendobj\n";
  const std::streamoff xref = out.tellp();
  out << "xref\n0 5\n0000000000 65535 f \n";
  for (const std::streamoff at : {catalog, pages, page, heavy}) {
    char line[24];
    std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(at));
    out << line;
  }
  out << "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" << xref << "\n%%EOF\n";
}

// The size of the file the host writes in folder beside the document (a descriptor that leads
// into folder to anything but the document), or nullopt while it has none.
std::optional<off_t> SizeBeingWritten(pid_t host, const std::string& folder,
                                      const std::string& document) {
  const std::string fds = "/proc/" + std::to_string(host) + "/fd";
  DIR* listing = opendir(fds.c_str());
  if (listing == nullptr) return std::nullopt;
  std::optional<off_t> size;
  while (const dirent* entry = readdir(listing)) {
    const std::string fd = fds + "/" + entry->d_name;
    char target[4096];
    const ssize_t length = readlink(fd.c_str(), target, sizeof target - 1);
    if (length <= 0) continue;
    const std::string led(target, static_cast<std::size_t>(length));
    struct stat info {};
    if (led.starts_with(folder + "/") && !led.starts_with(document) &&
        stat(fd.c_str(), &info) == 0 && S_ISREG(info.st_mode))
      size = info.st_size;
  }
  closedir(listing);
  return size;
}

// Each moment is the first time the host's new file is seen at least that large: 0 as soon as it
// is made, then a quarter and three quarters of the stream. Waiting for it is waiting for the
// host's own write, however slow the machine.
TEST(InterruptedSave, ASaveEndedBySignalLeavesNothingBesideTheDocument) {
  const struct {
    const char* what;
    int signal;
    off_t size;
  } cases[] = {
      {"SIGKILL as the file is made", SIGKILL, 0},
      {"SIGKILL at a quarter", SIGKILL, kStreamBytes / 4},
      {"SIGKILL at three quarters", SIGKILL, kStreamBytes / 4 * 3},
      {"SIGTERM at a quarter", SIGTERM, kStreamBytes / 4},
      {"SIGINT at a quarter", SIGINT, kStreamBytes / 4},
  };
  ScratchFolder scratch;
  scratch.Write("english.dic", "apple\n");
  const std::filesystem::path docs = scratch.path() / "docs";
  const std::string document = (docs / "heavy.pdf").string();
  scratch.Write("script", "open " + document + "\nsave\n");
  // A host quicker than the watch may finish the write between two looks; that run shows only
  // that a save left the document whole, and the case runs again until the moment is caught.
  constexpr int kAttempts = 20;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool seen = false;
    for (int attempt = 0; attempt < kAttempts && !seen; ++attempt) {
      std::filesystem::remove_all(docs);
      std::filesystem::create_directory(docs);
      WriteHeavyPdf(document);
      const std::string old = FolderListing(docs).begin()->second;
      const pid_t host = fork();
      ASSERT_GE(host, 0);
      if (host == 0) {
        // As a shell runs it in the foreground, printing nowhere.
        signal(c.signal, SIG_DFL);
        if (std::freopen("/dev/null", "w", stdout) != nullptr) dup2(fileno(stdout), 2);
        const std::string registry = scratch.File("registry");
        const std::string install = scratch.path().string();
        const std::string script = scratch.File("script");
        execl(VESK_HOST_PATH, VESK_HOST_PATH, "--registry", registry.c_str(), "--install",
              install.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
      }
      int status = 0;
      while (!seen && waitpid(host, &status, WNOHANG) == 0) {
        const std::optional<off_t> size =
            SizeBeingWritten(host, std::filesystem::canonical(docs).string(),
                             std::filesystem::canonical(document).string());
        seen = size && *size >= c.size;
      }
      if (seen) {
        kill(host, c.signal);
        ASSERT_EQ(waitpid(host, &status, 0), host);
      }
      const auto listing = FolderListing(docs);
      EXPECT_THAT(listing, ElementsAre(Pair("heavy.pdf", _)));
      std::ifstream in(document, std::ios::binary);
      const std::string bytes(std::istreambuf_iterator<char>(in), {});
      EXPECT_TRUE(bytes.size() >= kStreamBytes && bytes.starts_with("%PDF") &&
                  (listing.begin()->second == old || bytes.ends_with("%%EOF\n")))
          << "the document is whole";
    }
    EXPECT_TRUE(seen) << "the host finished each of " << kAttempts
                      << " saves before the moment came";
  }
}

}  // namespace
