/*
 * Tests the entry point that copies CMaps out of a resource library into a folder. It looks up
 * each resource as "CMAP_" plus the upper-cased CMap name and writes it to a file with that name.
 * The fixture builds each library from kNames and Content inside a ScratchFolder. The tests cover
 * writing into folders with and without a trailing slash, keeping non-empty files, refilling or
 * removing empty ones, refusing unusable arguments and paths over the limit, and leaving no file
 * behind after a short write. The last test checks that the built shared library exports the
 * function by name and that the host's CMap folder matches poppler-data.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cmapextract/CMapExtract.h"
#include "platform/win/ModuleFile.h"
#include "platform/win/ResourceLibrary.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Every test expects exactly these 32 names. Libraries get one resource per name, and folder
// listings are compared against this count.
const std::vector<std::string> kNames = {
    "Identity-H",    "Identity-V",    "83pv-RKSJ-H", "90ms-RKSJ-H", "90ms-RKSJ-V", "90msp-RKSJ-H",
    "90msp-RKSJ-V",  "90pv-RKSJ-H",   "Add-RKSJ-H",  "Add-RKSJ-V",  "Ext-RKSJ-H",  "Ext-RKSJ-V",
    "Hojo-EUC-H",    "Hojo-EUC-V",    "H",           "V",           "RKSJ-H",      "RKSJ-V",
    "UniJIS-UCS2-H", "UniJIS-UCS2-V", "B5pc-H",      "B5pc-V",      "CNS-EUC-H",   "CNS-EUC-V",
    "ETen-B5-H",     "ETen-B5-V",     "GB-EUC-H",    "GB-EUC-V",    "GBpc-EUC-H",  "KSC-EUC-H",
    "KSC-EUC-V",     "KSCpc-EUC-H",
};

// The cast to unsigned char keeps toupper defined for bytes above 127; "90ms-RKSJ-H", for example,
// becomes "90MS-RKSJ-H".
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Reads the whole file as raw bytes. A missing file yields an empty string, so a comparison with
// Content fails instead of throwing.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each name gets distinct text, so a file filled from another name's resource shows up as a
// mismatch.
std::string Content(const std::string& name) {
  return "%!PS-Adobe-3.0 Resource-CMap " + name + "\n";
}

class ExtractorTest : public ::testing::Test {
 protected:
  // A library holding every CMap but those left out, each as "CMAP_" + its upper-cased name.
  std::string Library(const std::vector<std::string>& leftOut = {}) {
    CResourceModule module;
    for (const std::string& name : kNames) {
      // Names in leftOut get no resource, which lets a test check what happens to a file whose
      // resource is absent.
      if (std::find(leftOut.begin(), leftOut.end(), name) != leftOut.end()) continue;
      const std::string text = Content(name);
      module.Add("CMAPDATA", "CMAP_" + Upper(name), kLangEnglish,
                 ResourceBytes(text.begin(), text.end()));
    }
    // Every call writes to the same cmaps.res, so a second call replaces the first library.
    const std::string path = scratch.File("cmaps.res");
    EXPECT_TRUE(WriteResourceLibrary(path, module));
    return path;
  }
  // Creates the folder, including parents, and returns its path as text.
  std::string Folder(const std::string& name) {
    fs::create_directories(scratch.path() / name);
    return scratch.File(name);
  }
  // The names are sorted so that comparisons with expected vectors do not depend on directory
  // order.
  static std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  ScratchFolder scratch;
};

TEST_F(ExtractorTest, WritesEveryCMapWithOrWithoutATrailingSeparator) {
  const std::string library = Library();
  // The second folder is passed with a trailing "/". Both must be accepted and must give identical
  // results.
  for (const std::string& folder : {Folder("plain"), Folder("slash") + "/"}) {
    EXPECT_EQ(dllExtractCMapFiles(library.c_str(), folder.c_str()), 0);
    EXPECT_EQ(Listing(folder).size(), kNames.size()) << folder;
    // Adds the separator only when the folder text lacks one, so "slash/" is not turned into
    // "slash//".
    const std::string base = folder.back() == '/' ? folder : folder + "/";
    for (const std::string& name : kNames) EXPECT_EQ(Read(base + name), Content(name));
  }
  // The resource is stored upper-cased, yet the file must keep the CMap's own mixed-case name.
  EXPECT_EQ(Read(scratch.File("plain/90ms-RKSJ-H")), Content("90ms-RKSJ-H"))
      << "from CMAP_90MS-RKSJ-H";
}

TEST_F(ExtractorTest, ExistingFilesAreKeptAndEmptyOnesRefilledOrRemoved) {
  const std::string folder = Folder("cmap");
  for (const std::string& name : kNames) scratch.Write("cmap/" + name, "user's own " + name);
  // The time is set a day back, so a rewrite would be visible even if it happened within the same
  // clock tick.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(folder + "/Identity-H", old);
  // Of the two emptied files, KSC-EUC-V still has a resource, while KSC-EUC-H is left out of the
  // library at the extraction call below.
  scratch.Write("cmap/KSC-EUC-V", "");
  scratch.Write("cmap/KSC-EUC-H", "");

  EXPECT_EQ(dllExtractCMapFiles(Library({"KSC-EUC-H"}).c_str(), folder.c_str()), 0);
  EXPECT_EQ(Read(folder + "/Identity-H"), "user's own Identity-H");
  EXPECT_EQ(fs::last_write_time(folder + "/Identity-H"), old);
  EXPECT_EQ(Read(folder + "/KSC-EUC-V"), Content("KSC-EUC-V")) << "an empty file is refilled";
  EXPECT_FALSE(fs::exists(folder + "/KSC-EUC-H")) << "an empty file without a resource is removed";
  // Of the 32 names, 31 remain: only the empty KSC-EUC-H without a resource is gone.
  EXPECT_EQ(Listing(folder).size(), kNames.size() - 1);
}

TEST_F(ExtractorTest, UnusableArgumentsLeaveEverythingUntouched) {
  const std::string folder = Folder("cmap");
  scratch.Write("cmap/H", "");
  scratch.Write("not-a-library",
                "\x7f"
                "ELF this would be code");
  // The root is checked before and after because an empty or null folder must not resolve to the
  // filesystem root.
  const bool rootHadIdentity = fs::exists("/Identity-H");
  const std::string library = Library();
  struct Case {
    const char* what;
    const char* library;
    const char* folder;
  };
  const std::string missing = scratch.File("missing.res");
  const std::string notLibrary = scratch.File("not-a-library");
  const Case cases[] = {
      {"missing library", missing.c_str(), folder.c_str()},
      {"not a resource library", notLibrary.c_str(), folder.c_str()},
      {"empty folder text", library.c_str(), ""},
      {"null folder", library.c_str(), nullptr},
      {"null library", nullptr, folder.c_str()},
  };
  for (const Case& c : cases) {
    // Every unusable case still returns 0; the proof of refusal is that the folder keeps only its
    // empty "H".
    EXPECT_EQ(dllExtractCMapFiles(c.library, c.folder), 0) << c.what;
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"H"}) << c.what;
    EXPECT_EQ(fs::file_size(folder + "/H"), 0u) << c.what;
  }
  EXPECT_EQ(fs::exists("/Identity-H"), rootHadIdentity) << "nothing lands at the root";
}

TEST_F(ExtractorTest, PathsOverTheLimitAreRefused) {
  const std::string base = Folder("x");
  // With base of length b, folder is b + 1 + (256 − b) = 257 characters long, so folder + "/H" or
  // "/V" is 259, and every longer name goes past it.
  const std::string folder =
      Folder("x/" + std::string(259 - 2 - base.size() - 1, 'f'));  // folder + "/V" is 259
  ASSERT_EQ(folder.size() + 2, 259u);
  dllExtractCMapFiles(Library().c_str(), folder.c_str());
  // Only the one-letter names fit, so a path of 259 characters is accepted and one of 260 or more
  // is refused.
  EXPECT_EQ(Listing(folder), (std::vector<std::string>{"H", "V"}));
}

TEST_F(ExtractorTest, AFailedWriteLeavesNoTruncatedFile) {
  const std::string folder = Folder("cmap");
  const std::string library = Library();
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // The soft limit alone is lowered, so setrlimit can raise it back to saved afterwards.
  small.rlim_cur = 10;  // every CMap is longer: each write comes up short, as on a full disk
  // SIGXFSZ is ignored so that exceeding the limit makes the write fail instead of killing the
  // test process.
  signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  dllExtractCMapFiles(library.c_str(), folder.c_str());
  // The limit and the signal are restored before any checks, so the second run and gtest itself
  // can write normally.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, SIG_DFL);
  // No file may remain: every short write must remove its partly written file.
  EXPECT_TRUE(Listing(folder).empty());
  dllExtractCMapFiles(library.c_str(), folder.c_str());
  EXPECT_EQ(Read(folder + "/Identity-H"), Content("Identity-H"))
      << "the next run repairs the folder";
}

TEST(ExtractorLibraryTest, IsCalledByNameAndFillsTheHostsCMapFolder) {
  // Resolves which loaded module holds the function, judged by its address.
  const std::string library = ModuleFileName(reinterpret_cast<const void*>(&dllExtractCMapFiles));
  EXPECT_EQ(fs::path(library).filename(), "libveskdll.so");
  // RTLD_NOLOAD returns a handle only if the library is already loaded, so the test cannot load a
  // second copy.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(dlsym(handle, "dllExtractCMapFiles"), reinterpret_cast<void*>(&dllExtractCMapFiles));
  dlclose(handle);

  // The build ran the extractor into the host install tree, from the library packed from
  // poppler-data.
  const fs::path root = fs::path(VESK_PLUGIN_PATH).parent_path().parent_path().parent_path();
  // The packed library must exist in the install tree, three levels above the plug-in path.
  ASSERT_TRUE(fs::exists(root / "install" / "VeskCMaps.res"));
  for (const std::string& name : kNames) {
    const fs::path file = root / "Resource" / "Cmap" / name;
    ASSERT_TRUE(fs::exists(file)) << name;
    std::string source;
    // Searches the poppler-data tree for a file with the same name; if none is found, source stays
    // empty and Read gives an empty string.
    for (const auto& entry : fs::recursive_directory_iterator("/usr/share/poppler/cMap")) {
      if (entry.path().filename() == name) source = entry.path().string();
    }
    EXPECT_EQ(Read(file.string()), Read(source)) << name;
  }
}

}  // namespace
