/*
 * Builds the installed-font list by feeding each family report the platform gives into the shared
 * font-list builder, and reads and writes the font map file. The file is a 4-byte little-endian
 * count followed by fixed-size records, each holding the name and mapped-name fields at full
 * width, the flags, and a 4-byte zero word. Reading links the entries in file order, and writing
 * counts the entries first so it can build the whole file in one buffer.
 */
#include "plugin/base/FontList.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/win/AtomicFile.h"
#include "platform/win/FontEnumeration.h"
#include "platform/win/RegularFileReading.h"

namespace {

constexpr std::size_t kNameSize = sizeof(FontListEntry::name);
constexpr std::size_t kRecordSize = 520;  // name, mapped name, flags, a 4-byte link written as 0

// The bytes are assembled without regard to the host's byte order, and the top byte is made
// unsigned before shifting by 24 so a value of 0x80 or more stays clear of int's sign bit. For
// example, 01 02 00 00 gives 0x0201, which is 513.
std::uint32_t ReadLittleEndian(const unsigned char* bytes) {
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void PutLittleEndian(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

}  // namespace

void AddInstalledFace(const char* faceName, std::uint8_t pitchAndFamily, std::uint8_t charSet,
                      std::uint8_t metricPitchAndFamily) {
  // The family is the high four bits of pitch-and-family: a modern family sets the first flag, and
  // a modern or roman family sets the second.
  const std::uint8_t family = pitchAndFamily & 0xF0;
  AddFontListEntry(faceName, family == kFamilyModern,
                   family == kFamilyModern || family == kFamilyRoman, charSet == kSymbolCharset,
                   (metricPitchAndFamily & kMetricTrueType) != 0, IsStandardFontName(faceName));
}

FontListEntry* EnumInstalledFonts() {
  // AddInstalledFace adds to the list that Begin and End bracket, so it must be called only
  // between them.
  BeginFontList();
  for (const FontFamilyReport& face : EnumerateFontFamilies()) {
    AddInstalledFace(face.faceName.c_str(), face.pitchAndFamily, face.charSet,
                     face.metricPitchAndFamily);
  }
  return EndFontList();
}

FontListEntry* ReadFontMapFile(const std::string& path, bool* readFailed) {
  bool failed = false;
  FontListEntry* first = nullptr;
  const FilePointer file = OpenRegularFileToRead(path);
  if (file == nullptr) {
    // A missing file is not a failure; any other reason the open fails is.
    failed = errno != ENOENT;
  } else {
    unsigned char count[4];
    const bool haveCount = std::fread(count, 1, sizeof count, file.get()) == sizeof count;
    // A count shorter than 4 bytes means no records, and a count with its top bit set turns
    // negative, so the loop does not run.
    const auto n = haveCount ? static_cast<std::int32_t>(ReadLittleEndian(count)) : 0;
    FontListEntry** tail = &first;
    unsigned char record[kRecordSize];
    // The loop stops at the count or at the first short record, whichever comes first.
    for (std::int32_t i = 0; i < n && std::fread(record, 1, kRecordSize, file.get()) == kRecordSize;
         ++i) {
      auto* entry = new FontListEntry{};
      // One byte less than the field is copied, so the zero-filled entry keeps its last byte 0.
      std::memcpy(entry->name, record, kNameSize - 1);
      std::memcpy(entry->mappedName, record + kNameSize, kNameSize - 1);
      entry->flags = ReadLittleEndian(record + 2 * kNameSize);
      *tail = entry;
      // tail always points at the link to fill next, so the entries keep file order without being
      // reversed.
      tail = &entry->link;
    }
    // Only a real read error counts; running out of data early sets the end flag, not the error
    // flag.
    failed = std::ferror(file.get()) != 0;
  }
  if (readFailed != nullptr) *readFailed = failed;
  return first;
}

bool WriteFontMapFile(const std::string& path, const FontListEntry* first) {
  std::uint32_t count = 0;
  for (const FontListEntry* entry = first; entry != nullptr; entry = entry->link) ++count;
  std::vector<unsigned char> bytes;
  // The earlier counting pass lets the buffer be reserved once.
  bytes.reserve(4 + count * kRecordSize);
  PutLittleEndian(bytes, count);
  for (const FontListEntry* entry = first; entry != nullptr; entry = entry->link) {
    // Whole fields are written, including the bytes after each name's terminator.
    bytes.insert(bytes.end(), entry->name, entry->name + kNameSize);
    bytes.insert(bytes.end(), entry->mappedName, entry->mappedName + kNameSize);
    PutLittleEndian(bytes, entry->flags);
    PutLittleEndian(bytes, 0);
  }
  return WriteFileAtomically(path, bytes.data(), bytes.size());
}
