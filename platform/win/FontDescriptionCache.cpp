/*
 * Reads and writes the two cache files under the user's cache folder as plain text. The
 * descriptions file has a header line, then one line per font. Each line holds the path, face
 * index, five stat fields and a usable flag, and for usable faces the family, name table, flags,
 * pitch bytes and character sets. The listing file has a header, the environment, the counted
 * source files with their identities, then the counted fonts. Readers accept a file only when the
 * header matches and every entry parses; anything else gives an empty or absent result.
 */
#include "platform/win/FontDescriptionCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/win/AtomicFile.h"
#include "platform/win/FinalLinks.h"
#include "platform/win/UniqueFd.h"

namespace {

// Changes whenever describing a font would give something else for the same file.
constexpr const char* kHeader = "font descriptions 2";
// Header of the listing file; a mismatch makes LoadFontListing return none.
constexpr const char* kListingHeader = "font listing 1";
// Caps every length-prefixed string or table, and the source and font counts, at 1 MiB, so damaged
// input cannot ask for a huge allocation.
constexpr std::size_t kMaxBytes = 1 << 20;

// Texts and tables are written as their length, ':' and their bytes, so that they need no escaping.
template <typename Bytes>
void PutBytes(std::ostream& out, const Bytes& bytes) {
  // Example: "Arial" is written as 5:Arial.
  out << bytes.size() << ':';
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

template <typename Bytes>
bool GetBytes(std::istream& in, Bytes& bytes) {
  std::size_t size = 0;
  // operator>> skips the space before the length. A missing ':' or a length above kMaxBytes fails
  // here, and a short read fails the stream.
  if (!(in >> size) || size > kMaxBytes || in.get() != ':') return false;
  bytes.resize(size);
  return static_cast<bool>(
      in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)));
}

void PutIdentity(std::ostream& out, const struct stat& id) {
  // Only the device, inode, size and modification time in seconds and nanoseconds are kept, so a
  // reloaded identity has every other field zero.
  out << ' ' << id.st_dev << ' ' << id.st_ino << ' ' << id.st_size << ' ' << id.st_mtim.tv_sec
      << ' ' << id.st_mtim.tv_nsec;
}

bool GetIdentity(std::istream& in, struct stat& id) {
  return static_cast<bool>(in >> id.st_dev >> id.st_ino >> id.st_size >> id.st_mtim.tv_sec >>
                           id.st_mtim.tv_nsec);
}

void PutEntry(std::ostream& out, const FontKey& key, const DescribedFile& file) {
  PutBytes(out, key.first);
  out << ' ' << key.second;
  PutIdentity(out, file.identity);
  // Bools are written as 0 or 1, which is how GetEntry reads them back.
  out << ' ' << file.usable;
  if (file.usable) {
    const InstalledFace& face = file.face;
    out << ' ';
    PutBytes(out, file.family);
    out << ' ';
    PutBytes(out, face.nameTable);
    // The pitch bytes and character sets are widened to int so they print as numbers rather than
    // raw characters.
    out << ' ' << face.sfnt << ' ' << face.bold << ' ' << face.italic << ' '
        << int{face.pitchAndFamily} << ' ' << int{face.metricPitchAndFamily} << ' '
        << face.charSets.size();
    for (std::uint8_t charSet : face.charSets) out << ' ' << int{charSet};
  }
  out << '\n';
}

bool GetFace(std::istream& in, DescribedFile& file) {
  InstalledFace& face = file.face;
  unsigned pitch = 0, metricPitch = 0;
  std::size_t count = 0;
  if (!GetBytes(in, file.family) || !GetBytes(in, face.nameTable) ||
      !(in >> face.sfnt >> face.bold >> face.italic >> pitch >> metricPitch >> count) ||
      pitch > 255 || metricPitch > 255 || count > 32) {
    return false;
  }
  face.pitchAndFamily = static_cast<std::uint8_t>(pitch);
  face.metricPitchAndFamily = static_cast<std::uint8_t>(metricPitch);
  for (std::size_t i = 0; i < count; ++i) {
    unsigned charSet = 0;
    if (!(in >> charSet) || charSet > 255) return false;
    face.charSets.push_back(static_cast<std::uint8_t>(charSet));
  }
  return true;
}

// The face's file and index are not written in the face part, so they are copied from the key.
bool GetEntry(std::istream& in, FontKey& key, DescribedFile& file) {
  if (!GetBytes(in, key.first) || !(in >> key.second) || !GetIdentity(in, file.identity) ||
      !(in >> file.usable)) {
    return false;
  }
  if (!file.usable) return true;
  file.face.file = key.first;
  file.face.index = key.second;
  return GetFace(in, file);
}

std::string CacheFolder() {
  // Only absolute values count; a relative XDG_CACHE_HOME falls back on HOME.
  if (const char* folder = std::getenv("XDG_CACHE_HOME"); folder != nullptr && *folder == '/') {
    return std::string(folder) + "/vesk";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
    return std::string(home) + "/.cache/vesk";
  return {};
}

bool WriteCacheFile(const std::string& path, const std::string& text) {
  // For $HOME/.cache/vesk/font-descriptions, this makes $HOME/.cache and then $HOME/.cache/vesk
  // with mode 0700, ignoring their results. Only the result of the write is returned.
  const std::string folder = path.substr(0, path.rfind('/'));
  MakeFolderAt(folder.substr(0, folder.rfind('/')), 0700);
  MakeFolderAt(folder, 0700);
  return WriteFileAtomically(path, text.data(), text.size());
}

// The cache file's bytes, its path walked as a write walks it, without waiting on what is not a
// regular file; empty when there is none to read.
std::istringstream ReadCacheFile(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting when the path is a FIFO; fstat then rejects anything
  // that is not a regular file.
  const CUniqueFd fd(OpenFollowingLinks(path, O_RDONLY | O_NONBLOCK));
  struct stat info {};
  std::string text;
  if (fd.Get() < 0 || fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode))
    return std::istringstream(text);
  char buffer[65536];
  for (;;) {
    const ssize_t size = read(fd.Get(), buffer, sizeof(buffer));
    // Interrupted reads are retried. Any other error drops the partial text, so the loader then
    // finds no header.
    if (size < 0 && errno == EINTR) continue;
    if (size < 0) return std::istringstream();
    if (size == 0) break;
    text.append(buffer, static_cast<std::size_t>(size));
  }
  return std::istringstream(std::move(text));
}

}  // namespace

std::string FontDescriptionsPath() {
  const std::string folder = CacheFolder();
  return folder.empty() ? folder : folder + "/font-descriptions";
}

FontDescriptions LoadFontDescriptions(const std::string& path) {
  std::istringstream in = ReadCacheFile(path);
  std::string header;
  // An empty or unreadable file also fails here, because it has no header line.
  if (!std::getline(in, header) || header != kHeader) return {};
  FontDescriptions descriptions;
  // Loops until only whitespace is left. One bad entry discards the whole file, not just that
  // entry.
  while ((in >> std::ws).peek() != std::char_traits<char>::eof()) {
    FontKey key;
    DescribedFile file;
    if (!GetEntry(in, key, file)) return {};
    descriptions[key] = std::move(file);
  }
  return descriptions;
}

bool SaveFontDescriptions(const std::string& path, const FontDescriptions& descriptions) {
  std::ostringstream out;
  out << kHeader << '\n';
  // Iterating the std::map writes the entries sorted by file and then index.
  for (const auto& [key, file] : descriptions) PutEntry(out, key, file);
  return WriteCacheFile(path, out.str());
}

std::string FontListingPath() {
  const std::string folder = CacheFolder();
  return folder.empty() ? folder : folder + "/font-listing";
}

std::optional<FontListing> LoadFontListing(const std::string& path) {
  std::istringstream in = ReadCacheFile(path);
  std::string header;
  if (!std::getline(in, header) || header != kListingHeader) return std::nullopt;
  FontListing listing;
  std::size_t sources = 0, fonts = 0;
  // The environment has no newline of its own inside its bytes; reading the count after it skips
  // the newline written by SaveFontListing.
  if (!GetBytes(in, listing.environment) || !(in >> sources) || sources > kMaxBytes)
    return std::nullopt;
  for (std::size_t i = 0; i < sources; ++i) {
    auto& [file, identity] = listing.sources.emplace_back();
    identity = {};
    if (!GetBytes(in, file) || !GetIdentity(in, identity)) return std::nullopt;
  }
  if (!(in >> fonts) || fonts > kMaxBytes) return std::nullopt;
  for (std::size_t i = 0; i < fonts; ++i) {
    auto& [file, index] = listing.fonts.emplace_back();
    if (!GetBytes(in, file) || !(in >> index)) return std::nullopt;
  }
  // Any data after the counted fonts marks the file damaged.
  if ((in >> std::ws).peek() != std::char_traits<char>::eof()) return std::nullopt;
  return listing;
}

bool SaveFontListing(const std::string& path, const FontListing& listing) {
  std::ostringstream out;
  out << kListingHeader << '\n';
  PutBytes(out, listing.environment);
  // Each list is preceded by its count, so the loader knows how many entries to read.
  out << '\n' << listing.sources.size() << '\n';
  for (const auto& [file, identity] : listing.sources) {
    PutBytes(out, file);
    PutIdentity(out, identity);
    out << '\n';
  }
  out << listing.fonts.size() << '\n';
  for (const auto& [file, index] : listing.fonts) {
    PutBytes(out, file);
    out << ' ' << index << '\n';
  }
  return WriteCacheFile(path, out.str());
}
