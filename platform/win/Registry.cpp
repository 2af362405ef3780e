// File format, one value a line, fields separated by tabs:
//   HKCU\Software\QRN\Vesk\General <tab> OutputDir <tab> sz <tab> /home/me/out
// Types: "sz" (the text, without its terminating zero), "dword" (8 hex digits), "hex(N)" (type N,
// the bytes in hex). Bytes below 0x20, 0x7F and '%' are written as %HH in the key, name and text.
#include "platform/win/Registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/AtomicFile.h"
#include "platform/win/DebugOutput.h"
#include "platform/win/FileError.h"
#include "platform/win/FinalLinks.h"
#include "platform/win/SameFile.h"

namespace {

constexpr std::size_t kMaxRegistryFile = 16 << 20;
// What a registry kept aside at the cap goes on with: room for the settings to grow, so that it is
// not kept aside again at every change.
constexpr std::size_t kRegistryGoesOn = 15 << 20;

struct Entry {
  std::string key;  // with its root prefix
  std::string name;
  RegistryValue value;
};

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::string FullKey(RegistryRoot root, std::string_view key) {
  while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
  while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
  std::string full = root == RegistryRoot::CurrentUser ? "HKCU" : "HKLM";
  if (!key.empty()) full.append("\\").append(key);
  return full;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = LowerAscii(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Escape(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F || c == '%') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexDigit(text[i + 1]);
    const int low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

bool IsPlainString(const RegistryValue& value) {
  if (value.type != kRegString || value.data.empty() || value.data.back() != 0) return false;
  for (std::size_t i = 0; i + 1 < value.data.size(); ++i) {
    if (value.data[i] == 0) return false;
  }
  return true;
}

std::string FormatLine(const Entry& entry) {
  const RegistryValue& v = entry.value;
  std::string line = Escape(entry.key) + '\t' + Escape(entry.name) + '\t';
  char buffer[32];
  if (IsPlainString(v)) {
    line += "sz\t" + Escape(std::string_view(reinterpret_cast<const char*>(v.data.data()),
                                             v.data.size() - 1));
  } else if (v.type == kRegDword && v.data.size() == 4) {
    const std::uint32_t n =
        v.data[0] | v.data[1] << 8 | v.data[2] << 16 | static_cast<std::uint32_t>(v.data[3]) << 24;
    std::snprintf(buffer, sizeof buffer, "dword\t%08x", n);
    line += buffer;
  } else {
    std::snprintf(buffer, sizeof buffer, "hex(%u)\t", v.type);
    line += buffer;
    for (std::uint8_t b : v.data) {
      std::snprintf(buffer, sizeof buffer, "%02x", b);
      line += buffer;
    }
  }
  return line;
}

std::optional<Entry> ParseLine(std::string_view line) {
  std::vector<std::string_view> fields;
  std::string_view rest = line;
  for (std::size_t tab; (tab = rest.find('\t')) != std::string_view::npos;
       rest.remove_prefix(tab + 1)) {
    fields.push_back(rest.substr(0, tab));
  }
  fields.push_back(rest);
  if (fields.size() != 4) return std::nullopt;
  auto key = Unescape(fields[0]);
  auto name = Unescape(fields[1]);
  if (!key || !name) return std::nullopt;
  Entry entry{*key, *name, {}};
  const std::string_view type = fields[2];
  if (type == "sz") {
    auto text = Unescape(fields[3]);
    if (!text) return std::nullopt;
    entry.value = RegistryString(*text);
  } else if (type == "dword") {
    auto bytes = FromHex(fields[3]);
    if (!bytes || bytes->size() != 4) return std::nullopt;
    entry.value =
        RegistryDword((*bytes)[0] << 24 | (*bytes)[1] << 16 | (*bytes)[2] << 8 | (*bytes)[3]);
  } else if (type.size() > 5 && type.substr(0, 4) == "hex(" && type.back() == ')') {
    auto bytes = FromHex(fields[3]);
    if (!bytes) return std::nullopt;
    entry.value.type =
        static_cast<std::uint32_t>(std::strtoul(std::string(type.substr(4)).c_str(), nullptr, 10));
    entry.value.data = std::move(*bytes);
  } else {
    return std::nullopt;
  }
  return entry;
}

// The file as last read, with what stat told of it then: start-up reads some twenty values, and
// parsing the whole file for each was a fifth of it. A save (ours or another process's) replaces
// the file, which changes its identity.
struct LoadedFile {
  std::string path;
  struct stat identity {};
  std::vector<Entry> entries;
  bool oversized = false;  // the file goes on past kMaxRegistryFile, which was all that was read
};

// Reads kMaxRegistryFile bytes at most, however long the lines: past the cap, the line it cuts and
// those after it are dropped. A line that cannot be read is dropped, never fatal.
LoadedFile ParseEntries(std::FILE* file) {
  LoadedFile loaded;
  std::string text;
  struct stat info {};
  if (fstat(fileno(file), &info) == 0)  // read in place, without copies as the text grows
    text.reserve(std::min(static_cast<std::size_t>(info.st_size), kMaxRegistryFile) + 1);
  std::vector<char> chunk(1 << 16);
  for (std::size_t got; text.size() <= kMaxRegistryFile &&
                        (got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0;) {
    text.append(chunk.data(), std::min(got, kMaxRegistryFile + 1 - text.size()));
  }
  if (text.size() > kMaxRegistryFile) {
    loaded.oversized = true;
    const std::size_t end = text.rfind('\n', kMaxRegistryFile);
    text.resize(end == std::string::npos ? 0 : end + 1);
  }
  for (std::string_view rest = text; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    if (auto entry = ParseLine(rest.substr(0, end))) loaded.entries.push_back(std::move(*entry));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return loaded;
}

// The registry file open for reading, or null when there is none to read. Opening never waits (a
// FIFO there would hold it until a writer came), and only a regular file is read.
std::FILE* OpenRegistryFile(const std::string& path, struct stat* identity) {
  const int fd = OpenFollowingLinks(path, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return nullptr;
  std::FILE* file = nullptr;
  if (fstat(fd, identity) == 0 && S_ISREG(identity->st_mode)) file = fdopen(fd, "rb");
  if (file == nullptr) close(fd);
  return file;
}

const LoadedFile& LoadFile() {
  static LoadedFile loaded;
  const std::string path = RegistryFilePath();
  struct stat identity {};
  std::FILE* file = OpenRegistryFile(path, &identity);
  if (file == nullptr) {
    loaded = {};
    return loaded;
  }
  if (loaded.path != path || !SameFile(loaded.identity, identity)) {
    loaded = ParseEntries(file);
    loaded.path = path;
    loaded.identity = identity;
  }
  std::fclose(file);
  return loaded;
}

const std::vector<Entry>& LoadEntries() { return LoadFile().entries; }

std::string gWriteFailure;  // why the first write since the last look failed

void MakeFolders(const std::string& file) {
  for (std::size_t slash = file.find('/', 1); slash != std::string::npos;
       slash = file.find('/', slash + 1)) {
    MakeFolderAt(file.substr(0, slash), 0700);
  }
}

void NoteWriteFailure(const std::string& reason) {
  if (gWriteFailure.empty()) gWriteFailure = reason;
}

// A second name for the file path names, its links followed as the writes follow them: the same
// name with ".oversized", in the folder the walk found. Answers that name in that folder, or null
// with errno set (EEXIST when the name is taken: an earlier file kept there stays).
std::optional<FolderEntry> LinkOversizedFile(const std::string& path) {
  std::optional<FolderEntry> file = FollowFinalLinks(path);
  if (!file) return std::nullopt;
  std::string kept = file->name + ".oversized";
  const int folder = file->folder.Get();
  if (linkat(folder, file->name.c_str(), folder, kept.c_str(), 0) != 0) return std::nullopt;
  file->name = std::move(kept);
  return file;
}

// The entry's path for a message, its folder as the system names it now.
std::string ShownPath(const FolderEntry& entry) {
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(entry.folder.Get()), error);
  return (error ? std::string(".") : folder.string()) + "/" + entry.name;
}

std::string MiB(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// The entries as the file holds them, one line each, with where each line ends.
struct RegistryText {
  std::string text;
  std::vector<std::size_t> ends;

  std::string_view Line(std::size_t i) const {
    const std::size_t start = i == 0 ? 0 : ends[i - 1];
    return std::string_view(text).substr(start, ends[i] - start);
  }
};

RegistryText FormatEntries(const std::vector<Entry>& entries) {
  RegistryText formatted;
  for (const Entry& entry : entries) {
    formatted.text += FormatLine(entry) + '\n';
    formatted.ends.push_back(formatted.text.size());
  }
  return formatted;
}

// The lines that fit within limit, from the first on up to the first that does not, and the line
// at index written wherever it stands: the file's start goes on, as reading keeps it.
std::string FittingText(const RegistryText& lines, std::size_t written, std::size_t limit) {
  std::size_t room = limit - lines.Line(written).size();
  std::string text;
  bool full = false;
  for (std::size_t i = 0; i < lines.ends.size(); ++i) {
    const std::string_view line = lines.Line(i);
    full = full || (i != written && line.size() > room);
    if (i == written || !full) text += line;
    if (i != written && !full) room -= line.size();
  }
  return text;
}

bool WriteText(const std::string& path, const std::string& text) {
  MakeFolders(path);
  if (WriteFileAtomically(path, text.data(), text.size())) return true;
  const int error = errno;
  // A FIFO or the like is named as the start names it, not by the write's errno.
  const std::string problem = RegistryFileProblem();
  NoteWriteFailure(problem.empty() ? FileErrorText(error) : problem);
  return false;
}

// A registry past its cap, or that the change would take past it, is kept whole under a second
// name, once, and goes on with its start, leaving room to grow; what the change adds is always
// among what goes on. While an earlier file holds that name, only the start goes on. Either is
// said on stderr.
bool SaveWithinCap(const RegistryText& lines, std::size_t written, bool oversized) {
  const std::string path = RegistryFilePath();
  const std::string reason =
      path + (oversized ? ": the registry is larger than " : ": the registry would grow past ") +
      MiB(kMaxRegistryFile);
  if (lines.Line(written).size() > kRegistryGoesOn) {
    NoteWriteFailure(reason + ": the value alone is larger than " + MiB(kRegistryGoesOn));
    return false;
  }
  const std::optional<FolderEntry> kept = LinkOversizedFile(path);
  if (!kept && errno != EEXIST) {
    NoteWriteFailure(reason + " and could not be kept under another name: " + std::strerror(errno));
    return false;
  }
  if (!WriteText(path, FittingText(lines, written, kRegistryGoesOn))) {
    if (kept) unlinkat(kept->folder.Get(), kept->name.c_str(), 0);
    return false;
  }
  OutputDebugText(reason +
                  (!kept ? ": an earlier file holds its second name, so "
                         : ": it is kept whole as " + ShownPath(*kept) + ", and ") +
                  "only the values in its first " + MiB(kRegistryGoesOn) +
                  " go on, with the change");
  return true;
}

// Writes the entries in the file's place; written is the index of the one that changed. A file
// past the cap, of which they are only the start, is never written over unseen, and none is
// written past the cap.
bool SaveEntries(const std::vector<Entry>& entries, std::size_t written, bool oversized) {
  const RegistryText lines = FormatEntries(entries);
  if (oversized || lines.text.size() > kMaxRegistryFile)
    return SaveWithinCap(lines, written, oversized);
  return WriteText(RegistryFilePath(), lines.text);
}

}  // namespace

RegistryValue RegistryString(std::string_view text) {
  RegistryValue value{kRegString, std::vector<std::uint8_t>(text.begin(), text.end())};
  value.data.push_back(0);
  return value;
}

RegistryValue RegistryDword(std::uint32_t n) {
  return {kRegDword,
          {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
           static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)}};
}

std::string RegistryFilePath() {
  if (const char* path = std::getenv("VESK_REGISTRY"); path != nullptr && *path != '\0')
    return path;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
    return std::string(config) + "/vesk/registry";
  }
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.config/vesk/registry";
}

std::string RegistryFileProblem() {
  const std::string path = RegistryFilePath();
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return "";
  const char* kind = S_ISDIR(info.st_mode)    ? "a folder"
                     : S_ISFIFO(info.st_mode) ? "a FIFO"
                     : S_ISSOCK(info.st_mode) ? "a socket"
                                              : "a device";
  return path + ": the registry is " + kind + ", not a regular file";
}

bool RegistryKeyExists(RegistryRoot root, std::string_view key) {
  const std::string full = FullKey(root, key);
  for (const Entry& entry : LoadEntries()) {
    if (SameName(std::string_view(entry.key).substr(0, full.size()), full) &&
        (entry.key.size() == full.size() || entry.key[full.size()] == '\\')) {
      return true;
    }
  }
  return false;
}

std::optional<RegistryValue> ReadRegistryValue(RegistryRoot root, std::string_view key,
                                               std::string_view name) {
  const std::string full = FullKey(root, key);
  for (const Entry& entry : LoadEntries()) {
    if (SameName(entry.key, full) && SameName(entry.name, name)) return entry.value;
  }
  return std::nullopt;
}

bool WriteRegistryValue(RegistryRoot root, std::string_view key, std::string_view name,
                        const RegistryValue& value) {
  const std::string full = FullKey(root, key);
  const LoadedFile& loaded = LoadFile();
  std::vector<Entry> entries = loaded.entries;
  std::size_t written = entries.size();
  bool changed = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Entry& entry = entries[i];
    if (SameName(entry.key, full) && SameName(entry.name, name)) {
      changed = changed || entry.value.type != value.type || entry.value.data != value.data;
      entry.value = value;
      written = std::min(written, i);
    }
  }
  if (written < entries.size() && !changed)
    return true;  // saving a whole profile rewrites the file only for what changed
  if (written == entries.size()) entries.push_back({full, std::string(name), value});
  return SaveEntries(entries, written, loaded.oversized);
}

std::string TakeRegistryWriteFailure() { return std::exchange(gWriteFailure, {}); }
