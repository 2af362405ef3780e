/*
 * Tests the registry kept as a text file, one value per line. It covers typed values written and
 * read back, letter case ignored in names, separate roots, damaged lines skipped, and the file
 * read again on each call. It also covers links followed, files that are not regular refused, and
 * the 16 MiB cap with its copy kept aside. The fixture points VESK_REGISTRY at a file in a fresh
 * scratch folder and unsets it after, so each test starts with no registry file. Profile calls are
 * shown to land in the same store under the key's Software path.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/Profile.h"
#include "platform/win/Registry.h"
#include "tests/support/HostilePdf.h"
#include "tests/support/ScratchFolder.h"

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  // Overwrite is 1, so any VESK_REGISTRY in the test's own environment is replaced.
  void SetUp() override { setenv("VESK_REGISTRY", folder.File("registry").c_str(), 1); }
  void TearDown() override { unsetenv("VESK_REGISTRY"); }

  ScratchFolder folder;
};

TEST_F(RegistryTest, ValuesKeepTheirTypesAcrossTheFile) {
  // Tab, newline and percent are all special in the tab-separated, percent-escaped line format, so
  // this string checks they round-trip.
  const std::string awkward = "tab\there\nnew line 100% C:\\X\\";
  ASSERT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\QRN\\Vesk\\Zones",
                                 "TextColor", RegistryDword(0x8000)));
  ASSERT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, "Software\\QRN\\Vesk\\General",
                                 "OutputDir", RegistryString(awkward)));
  ASSERT_TRUE(WriteRegistryValue(RegistryRoot::LocalMachine, "SOFTWARE\\QRN\\Vesk\\Paths", "Blob",
                                 RegistryValue{kRegBinary, {0, 1, 0xFF}}));

  auto dword =
      ReadRegistryValue(RegistryRoot::CurrentUser, "software\\qrn\\VESK\\zones", "textcolor");
  ASSERT_TRUE(dword) << "names compare without letter case";
  EXPECT_EQ(dword->type, kRegDword);
  // A dword comes back as 4 little-endian bytes, so 0x8000 reads as 00 80 00 00.
  EXPECT_EQ(dword->data, (std::vector<std::uint8_t>{0x00, 0x80, 0, 0}));

  auto text =
      ReadRegistryValue(RegistryRoot::CurrentUser, "Software\\QRN\\Vesk\\General", "OutputDir");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->type, kRegString);
  // A string reads back with its terminating NUL byte.
  EXPECT_EQ(std::string(text->data.begin(), text->data.end()), awkward + '\0');

  auto blob = ReadRegistryValue(RegistryRoot::LocalMachine, "SOFTWARE\\QRN\\Vesk\\Paths", "Blob");
  ASSERT_TRUE(blob);
  EXPECT_EQ(blob->type, kRegBinary);
  EXPECT_EQ(blob->data, (std::vector<std::uint8_t>{0, 1, 0xFF}));

  EXPECT_FALSE(
      ReadRegistryValue(RegistryRoot::LocalMachine, "Software\\QRN\\Vesk\\Zones", "TextColor"))
      << "the two roots are separate trees";
  EXPECT_TRUE(RegistryKeyExists(RegistryRoot::LocalMachine, "SOFTWARE\\QRN"));
  // A key exists only at whole components, so "SOFTWARE\\QR" does not match the written
  // "SOFTWARE\\QRN".
  EXPECT_FALSE(RegistryKeyExists(RegistryRoot::LocalMachine, "SOFTWARE\\QR"));
}

TEST_F(RegistryTest, RewritingAValueReplacesItAndLeavesNoTemporaryFile) {
  WriteRegistryValue(RegistryRoot::CurrentUser, "K", "V", RegistryDword(1));
  // Lower-case "v" names the same value, so this write replaces the dword with a string.
  WriteRegistryValue(RegistryRoot::CurrentUser, "K", "v", RegistryString("two"));
  auto value = ReadRegistryValue(RegistryRoot::CurrentUser, "K", "V");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->type, kRegString);
  int files = 0;
  // Exactly one regular file must remain in the folder after the two writes.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(RegistryTest, DamagedLinesAreSkipped) {
  // The short dword, the '%' escape cut short and the unknown type each make only their own line
  // unreadable, and the good line still reads.
  folder.Write("registry",
               "HKCU\\K\tgood\tdword\t0000002a\n"
               "HKCU\\K\tshort\tdword\t2a\n"
               "HKCU\\K\tbadescape\tsz\tx%4\n"
               "HKCU\\K\tnotype\tfloat\t1.0\n"
               "garbage\n");
  EXPECT_TRUE(ReadRegistryValue(RegistryRoot::CurrentUser, "K", "good"));
  for (const char* name : {"short", "badescape", "notype"}) {
    EXPECT_FALSE(ReadRegistryValue(RegistryRoot::CurrentUser, "K", name)) << name;
  }
}

TEST_F(RegistryTest, ReadsSeeTheFileAsItIsNow) {
  ASSERT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, "K", "V", RegistryDword(1)));
  ASSERT_TRUE(ReadRegistryValue(RegistryRoot::CurrentUser, "K", "V"));
  // Writing the file directly, as another process would, must show in the next read, so reads do
  // not answer from an earlier copy.
  folder.Write("registry",
               "HKCU\\K\tV\tdword\t0000002a\nHKCU\\K\tW\tsz\tnew\n");  // another process's save
  auto changed = ReadRegistryValue(RegistryRoot::CurrentUser, "K", "V");
  ASSERT_TRUE(changed);
  // The text 0000002a is read back as the bytes 2a 00 00 00.
  EXPECT_EQ(changed->data, (std::vector<std::uint8_t>{0x2a, 0, 0, 0}));
  EXPECT_TRUE(ReadRegistryValue(RegistryRoot::CurrentUser, "K", "W"));
  std::filesystem::remove(folder.File("registry"));
  EXPECT_FALSE(ReadRegistryValue(RegistryRoot::CurrentUser, "K", "V"))
      << "a removed file holds nothing";
}

TEST_F(RegistryTest, TheFileIsFoundByTheEnvironment) {
  unsetenv("VESK_REGISTRY");
  setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
  // Without VESK_REGISTRY the path is XDG_CONFIG_HOME/vesk/registry.
  EXPECT_EQ(RegistryFilePath(), folder.File("vesk/registry"));
  ASSERT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, "K", "V", RegistryDword(7)));
  EXPECT_TRUE(std::filesystem::exists(folder.File("vesk/registry")))
      << "the folder is made on first write";
  unsetenv("XDG_CONFIG_HOME");
}

TEST_F(RegistryTest, ProfileReadsOnlyItsOwnTypes) {
  SetProfileKey("QRN", "Vesk");
  ASSERT_TRUE(ProfileWriteInt("Zones", "CustomRes", -5));
  ASSERT_TRUE(ProfileWriteString("General", "OutputDir", "/out"));
  // Profile values become typed registry values, and a read of the other type answers the default
  // it was given.
  EXPECT_EQ(ProfileReadInt("Zones", "CustomRes", 72), -5);
  EXPECT_EQ(ProfileReadString("General", "OutputDir", "def"), "/out");
  EXPECT_EQ(ProfileReadInt("General", "OutputDir", 3), 3) << "a string is not an integer";
  EXPECT_EQ(ProfileReadString("Zones", "CustomRes", "def"), "def") << "an integer is not a string";
  EXPECT_EQ(ProfileReadInt("Zones", "Missing", 9), 9);
  EXPECT_TRUE(
      ReadRegistryValue(RegistryRoot::CurrentUser, "Software\\QRN\\Vesk\\General", "OutputDir")
          .has_value());
}

// The file is found through a final link as fopen finds it: the link stays and the file it names
// takes the change; a file no one may write is refused and says so.
TEST_F(RegistryTest, AWriteFollowsALinkAndARefusedOneSaysWhy) {
  std::filesystem::create_directory(folder.File("real"));
  const std::string real = folder.File("real/registry");
  // A relative link target is resolved from the link's own folder, which puts it at real/registry.
  ASSERT_EQ(symlink("real/registry", folder.File("registry").c_str()), 0);
  ASSERT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, "K", "V", RegistryDword(1)));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.File("registry")));
  // Each line holds the root and key, name, type and data, separated by tabs, with dword data as 8
  // hex digits.
  EXPECT_EQ(folder.Read("real/registry"), "HKCU\\K\tV\tdword\t00000001\n");

  ASSERT_EQ(chmod(real.c_str(), 0444), 0);
  // This call takes away any failure left by earlier writes, so the next answer belongs to this
  // write.
  TakeRegistryWriteFailure();
  EXPECT_FALSE(WriteRegistryValue(RegistryRoot::CurrentUser, "K", "V", RegistryDword(2)));
  EXPECT_EQ(TakeRegistryWriteFailure(), "the file is read-only");
  EXPECT_EQ(folder.Read("real/registry"), "HKCU\\K\tV\tdword\t00000001\n");
}

// Only a regular file is read: a FIFO would hold the reader until some writer came. Such a file
// is named as the problem, whatever leads to it.
TEST_F(RegistryTest, AFileThatIsNotRegularIsNeverReadAndIsNamedAsTheProblem) {
  const std::string path = folder.File("registry");
  const struct {
    const char* what;
    const char* kind;
  } cases[] = {{"a FIFO", "a FIFO"}, {"a socket", "a socket"}, {"a folder", "a folder"}};
  EXPECT_EQ(RegistryFileProblem(), "") << "none yet";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder.File("node"));
    std::filesystem::remove(path);
    const std::string node = folder.File("node");
    int listening = -1;
    if (std::string(c.kind) == "a FIFO") {
      ASSERT_EQ(mkfifo(node.c_str(), 0600), 0);
    } else if (std::string(c.kind) == "a socket") {
      // Binding a Unix socket leaves a socket node at that path in the file system.
      listening = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      // sun_path must hold the path and its NUL, which keeps the strcpy within bounds.
      ASSERT_LT(node.size(), sizeof address.sun_path);
      std::strcpy(address.sun_path, node.c_str());
      ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    } else {
      std::filesystem::create_directory(node);
    }
    for (const bool throughLink : {false, true}) {
      SCOPED_TRACE(throughLink ? "through a link" : "itself");
      std::filesystem::remove(path);
      if (throughLink) {
        ASSERT_EQ(symlink(node.c_str(), path.c_str()), 0);
      } else {
        std::filesystem::rename(node, path);
      }
      EXPECT_EQ(RegistryFileProblem(),
                path + ": the registry is " + c.kind + ", not a regular file");
      EXPECT_FALSE(ReadRegistryValue(RegistryRoot::CurrentUser, "K", "V"));
      // The node is moved back so the link case can point at it.
      if (!throughLink) std::filesystem::rename(path, node);
    }
    if (listening >= 0) close(listening);
  }
}

// Past 16 MiB the file is read no further, however long its lines, and none is written past it: a
// change to a longer file, or one that would take the file past it, keeps the file whole under a
// second name and writes the start of what was read, with the change, in its place. A later file at
// the cap, while that name is taken, goes on the same way, never failing every change.
TEST_F(RegistryTest, ARegistryAtItsCapIsKeptAsideOnceAndWhatIsWrittenIsReadBack) {
  constexpr std::size_t kCap = 16 << 20;
  const std::string first = "HKCU\\K\tFirst\tdword\t00000001\n";
  const std::string past = "HKCU\\K\tPast\tdword\t00000002\n";
  const std::string filler = "HKCU\\K\tFiller\tsz\t" + std::string(100, 'f') + "\n";
  std::string manyLines;
  while (manyLines.size() <= kCap) manyLines += filler;
  std::string underCap = first;
  while (underCap.size() + 2 * filler.size() < kCap - 40) underCap += filler;
  const std::string pad = "HKCU\\K\tPad\tsz\t";
  underCap += pad + std::string(kCap - 40 - underCap.size() - pad.size() - 1, 'p') + "\n";
  ASSERT_EQ(underCap.size(), kCap - 40);
  const struct {
    const char* what;
    std::string text;
    std::string reason;
  } cases[] = {
      {"one long line", first + std::string(kCap, 'x') + "\n" + past,
       "the registry is larger than 16 MiB"},
      {"many lines", first + manyLines + past, "the registry is larger than 16 MiB"},
      {"40 bytes under the cap", underCap, "the registry would grow past 16 MiB"},
  };
  const std::string path = folder.File("registry");
  // canonical resolves any link in the scratch path, matching the kept name the warning prints.
  const std::string kept =
      std::filesystem::canonical(folder.path()).string() + "/registry.oversized";
  const std::string newText(50, 'n');  // past the 40 bytes left
  const std::string added = "HKCU\\K\tNew\tsz\t" + newText + "\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(kept);
    folder.Write("registry", c.text);
    EXPECT_TRUE(ReadRegistryValue(RegistryRoot::CurrentUser, "K", "First"));
    // The 40-bytes-under case has no Past line, so this check holds for it trivially.
    EXPECT_FALSE(ReadRegistryValue(RegistryRoot::CurrentUser, "K", "Past")) << "past the cap";

    testing::internal::CaptureStderr();
    // The first write over the cap moves the file aside whole. It then writes what was read from
    // the first 15 MiB, with the new line at the end.
    EXPECT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, "K", "New", RegistryString(newText)));
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(printed.ends_with(path + ": " + c.reason + ": it is kept whole as " + kept +
                                  ", and only the values in its first 15 MiB go on, with the "
                                  "change\n"))
        << printed;
    EXPECT_TRUE(folder.Read("registry.oversized") == c.text) << "kept whole";
    std::string written = folder.Read("registry");
    // The rewrite stays within 15 MiB, leaving room under the 16 MiB cap for later changes.
    EXPECT_LE(written.size(), std::size_t{15} << 20);
    EXPECT_TRUE(written.starts_with(first)) << "the start is kept";
    EXPECT_TRUE(written.ends_with(added));
    EXPECT_EQ(written.find("Past"), std::string::npos);
    EXPECT_TRUE(ReadRegistryValue(RegistryRoot::CurrentUser, "K", "New")) << "read back";

    testing::internal::CaptureStderr();
    // The next small write fits in that room and prints nothing.
    EXPECT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, "K", "Later", RegistryDword(4)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "room to grow";
    EXPECT_TRUE(ReadRegistryValue(RegistryRoot::CurrentUser, "K", "Later"));

    // With registry.oversized already taken, the write leaves that copy untouched, still cuts and
    // writes, and warns on stderr without recording a failure.
    folder.Write("registry", c.text);  // another one at the cap, while the first is kept
    testing::internal::CaptureStderr();
    TakeRegistryWriteFailure();
    EXPECT_TRUE(WriteRegistryValue(RegistryRoot::CurrentUser, "K", "New", RegistryString(newText)));
    printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(TakeRegistryWriteFailure(), "");
    EXPECT_TRUE(printed.ends_with(path + ": " + c.reason +
                                  ": an earlier file holds its second name, so only the values in "
                                  "its first 15 MiB go on, with the change\n"))
        << printed;
    written = folder.Read("registry");
    EXPECT_LE(written.size(), std::size_t{15} << 20);
    EXPECT_TRUE(written.starts_with(first) && written.ends_with(added));
    EXPECT_TRUE(ReadRegistryValue(RegistryRoot::CurrentUser, "K", "New"));
    EXPECT_TRUE(folder.Read("registry.oversized") == c.text) << "the earlier file stays";
  }
}

// A value that alone would take the file past the room kept is refused, and the file stays.
TEST_F(RegistryTest, AValueLargerThanTheRegistryCanHoldIsRefused) {
  folder.Write("registry", "HKCU\\K\tFirst\tdword\t00000001\n");
  TakeRegistryWriteFailure();
  // The 16 MiB string alone exceeds the 15 MiB kept room. So the write fails with that reason, the
  // file is unchanged, and no oversized copy is made.
  EXPECT_FALSE(WriteRegistryValue(RegistryRoot::CurrentUser, "K", "Huge",
                                  RegistryString(std::string(std::size_t{16} << 20, 'h'))));
  EXPECT_EQ(TakeRegistryWriteFailure(), folder.File("registry") +
                                            ": the registry would grow past 16 MiB: the value "
                                            "alone is larger than 15 MiB");
  EXPECT_EQ(folder.Read("registry"), "HKCU\\K\tFirst\tdword\t00000001\n");
  EXPECT_FALSE(std::filesystem::exists(folder.File("registry.oversized")));
}

// The bytes the process has held at its peak.
std::size_t PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss is in kilobytes on Linux, so shifting by 10 gives bytes.
  return static_cast<std::size_t>(usage.ru_maxrss) << 10;
}

// The process's address space now.
std::size_t AddressSpaceBytes() {
  std::size_t pages = 0;
  // The first field of /proc/self/statm is the total program size in pages.
  std::ifstream("/proc/self/statm") >> pages;
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// A line of a gigabyte (a sparse file, read as zeros) is read only up to the cap: the settings are
// read and written with the process's peak grown by far less than the line, in a child whose
// address space could not hold it, but could hold several times the cap.
TEST_F(RegistryTest, ALineOfAGigabyteIsReadInBoundedMemory) {
  const std::string path = folder.File("registry");
  folder.Write("registry", "HKCU\\K\tFirst\tdword\t00000001\n");
  // truncate extends the file sparsely to 1 GiB, so the first line is followed by almost a
  // gigabyte of zero bytes with no newline, one long line.
  ASSERT_EQ(truncate(path.c_str(), off_t{1} << 30), 0);
  // The limit is the present address space plus 256 MiB, far too small for the gigabyte but room
  // for several 16 MiB buffers.
  EXPECT_TRUE(RunsWithin(AddressSpaceBytes() + (std::size_t{256} << 20), [&] {
    const std::size_t before = PeakResidentBytes();
    testing::internal::CaptureStderr();
    const bool read = ReadRegistryValue(RegistryRoot::CurrentUser, "K", "First").has_value();
    const bool written =
        WriteRegistryValue(RegistryRoot::CurrentUser, "K", "New", RegistryDword(3));
    testing::internal::GetCapturedStderr();
    // Peak resident growth must stay under 64 MiB, four times the cap.
    return read && written && PeakResidentBytes() - before < (std::size_t{64} << 20);
  }));
  std::error_code error;
  EXPECT_EQ(std::filesystem::file_size(folder.File("registry.oversized"), error),
            std::uintmax_t{1} << 30)
      << "kept whole";
  // The zero bytes give no value, so the rewrite keeps only First and adds the new value.
  EXPECT_EQ(folder.Read("registry"),
            "HKCU\\K\tFirst\tdword\t00000001\nHKCU\\K\tNew\tdword\t00000003\n");
}

}  // namespace
