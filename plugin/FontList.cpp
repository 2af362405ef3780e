/*
 * Font lists are singly linked FontListEntry chains. A module-wide first/last pair holds the chain
 * under construction. BeginFontList clears it, AddFontListEntry appends names not yet present, and
 * EndFontList hands the chain to the caller, who frees it with FreeFontList. EnumInstalledFonts
 * feeds the platform's family reports through this same path. The map file is a 4-byte
 * little-endian count followed by fixed-size records; it is parsed tolerantly and replaced whole
 * when written.
 */
#include "plugin/FontList.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/win/AtomicFile.h"
#include "platform/win/FontEnumeration.h"

namespace {

// The whole field, terminator included.
constexpr std::size_t kNameSize = sizeof(FontListEntry::name);
// The writer emits 2 * kNameSize + 8 bytes per record, so this 520 matches it only while a name
// field is 256 bytes.
constexpr std::size_t kRecordSize = 520;  // name, mapped name, flags, a 4-byte link written as 0

// The tail is kept so each append links in without walking the chain.
FontListEntry* gBuildFirst = nullptr;
FontListEntry* gBuildLast = nullptr;

constexpr const char* kStandardFonts[] = {"Arial",  "Times New Roman", "Courier New",
                                          "Symbol", "MS Serif",        "MS Sans Serif"};

// Longer names are cut to kNameSize - 1 characters. strncpy zero-fills the rest, so the whole
// field later written to the map file holds no leftover bytes.
void CopyName(char (&field)[kNameSize], const char* text) {
  std::strncpy(field, text, kNameSize - 1);
  field[kNameSize - 1] = '\0';
}

// The top byte is widened to 32 bits before shifting, since shifting a promoted int byte of 0x80
// or more by 24 would reach the sign bit.
std::uint32_t ReadLittleEndian(const unsigned char* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// Least significant byte first.
void PutLittleEndian(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

void BeginFontList() {
  gBuildFirst = nullptr;
  gBuildLast = nullptr;
}

// Resetting after taking the head leaves the caller as the chain's only holder.
FontListEntry* EndFontList() {
  FontListEntry* first = gBuildFirst;
  BeginFontList();
  return first;
}

void AddFontListEntry(const char* name, bool fixedPitch, bool serif, bool symbol, bool trueType,
                      bool standard) {
  for (const FontListEntry* entry = gBuildFirst; entry != nullptr; entry = entry->link) {
    if (std::strcmp(entry->name, name) == 0) return;
  }
  auto* entry = new FontListEntry{};
  CopyName(entry->name, name);
  entry->flags = (fixedPitch ? kFontFixedPitch : 0u) | (serif ? kFontSerif : 0u) |
                 (symbol ? kFontSymbol : 0u) | (trueType ? kFontTrueType : 0u) |
                 (standard ? kFontStandard : 0u);
  (gBuildLast != nullptr ? gBuildLast->link : gBuildFirst) = entry;
  gBuildLast = entry;
}

void AddInstalledFace(const char* faceName, std::uint8_t pitchAndFamily, std::uint8_t charSet,
                      std::uint8_t metricPitchAndFamily) {
  // The family lives in the high nibble. A modern family counts as both fixed pitch and serif,
  // while a roman family is serif only.
  const std::uint8_t family = pitchAndFamily & 0xF0;
  bool standard = false;
  // An exact, case-sensitive match against the six standard faces.
  for (const char* font : kStandardFonts) standard = standard || std::strcmp(faceName, font) == 0;
  AddFontListEntry(faceName, family == kFamilyModern, family == kFamilyModern || family == kFamilyRoman,
                   charSet == kSymbolCharset, (metricPitchAndFamily & kMetricTrueType) != 0, standard);
}

FontListEntry* EnumInstalledFonts() {
  BeginFontList();
  for (const FontFamilyReport& face : EnumerateFontFamilies()) {
    AddInstalledFace(face.faceName.c_str(), face.pitchAndFamily, face.charSet, face.metricPitchAndFamily);
  }
  return EndFontList();
}

// Each entry's link is read before the entry is deleted. The null result lets callers write list =
// FreeFontList(list).
FontListEntry* FreeFontList(FontListEntry* first) {
  while (first != nullptr) delete std::exchange(first, first->link);
  return nullptr;
}

// Appending through a pointer-to-pointer keeps the original order. Clearing each copy's link stops
// a copy pointing back into the source chain.
FontListEntry* CopyFontList(const FontListEntry* first) {
  FontListEntry* copy = nullptr;
  FontListEntry** tail = &copy;
  for (; first != nullptr; first = first->link) {
    *tail = new FontListEntry(*first);
    (*tail)->link = nullptr;
    tail = &(*tail)->link;
  }
  return copy;
}

// Lists are equal only if they have the same length and every pair matches in name, mapped name
// and flags. Links are not compared.
bool SameFontLists(const FontListEntry* a, const FontListEntry* b) {
  for (; a != nullptr && b != nullptr; a = a->link, b = b->link) {
    if (std::strcmp(a->name, b->name) != 0 || std::strcmp(a->mappedName, b->mappedName) != 0 ||
        a->flags != b->flags) {
      return false;
    }
  }
  return a == nullptr && b == nullptr;
}

FontListEntry* ReadFontMapFile(const std::string& path, bool* readFailed) {
  bool failed = false;
  FontListEntry* first = nullptr;
  // The closer runs on every path out; a null handle is never passed to it.
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (file == nullptr) {
    // A file that does not exist is not a failure; any other open error is.
    failed = errno != ENOENT;
  } else {
    unsigned char count[4];
    const bool haveCount = std::fread(count, 1, sizeof count, file.get()) == sizeof count;
    // A count with its top bit set turns negative here, so no records are read. For example, a
    // stored count of 0xFFFFFFFF gives -1.
    const auto n = haveCount ? static_cast<std::int32_t>(ReadLittleEndian(count)) : 0;
    FontListEntry** tail = &first;
    unsigned char record[kRecordSize];
    // Stops at the stored count or at the first short read, whichever comes first.
    for (std::int32_t i = 0; i < n && std::fread(record, 1, kRecordSize, file.get()) == kRecordSize; ++i) {
      auto* entry = new FontListEntry{};
      // Only kNameSize - 1 bytes are copied into a zeroed field, so the name ends within its field
      // even if the stored bytes have no terminator.
      std::memcpy(entry->name, record, kNameSize - 1);
      std::memcpy(entry->mappedName, record + kNameSize, kNameSize - 1);
      // Flags follow the two name fields; the 4-byte link after them is ignored.
      entry->flags = ReadLittleEndian(record + 2 * kNameSize);
      *tail = entry;
      tail = &entry->link;
    }
    // Only a stream error counts, not end of file. A file cut off mid-record still returns the
    // whole records before it, without reporting failure.
    failed = std::ferror(file.get()) != 0;
  }
  if (readFailed != nullptr) *readFailed = failed;
  return first;
}

bool WriteFontMapFile(const std::string& path, const FontListEntry* first) {
  std::uint32_t count = 0;
  for (const FontListEntry* entry = first; entry != nullptr; entry = entry->link) ++count;
  std::vector<unsigned char> bytes;
  bytes.reserve(4 + count * kRecordSize);
  PutLittleEndian(bytes, count);
  for (const FontListEntry* entry = first; entry != nullptr; entry = entry->link) {
    // The whole field is written, including the zero bytes after the name.
    bytes.insert(bytes.end(), entry->name, entry->name + kNameSize);
    bytes.insert(bytes.end(), entry->mappedName, entry->mappedName + kNameSize);
    PutLittleEndian(bytes, entry->flags);
    // The link slot, always written as 0.
    PutLittleEndian(bytes, 0);
  }
  return WriteFileAtomically(path, bytes.data(), bytes.size());
}
