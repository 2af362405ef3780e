#include "reader/CMapTables.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

std::unique_ptr<CCMapTableSet> gCMapTables;
std::string gCMapFolder;

namespace {

constexpr std::size_t kMaxPath = 259;
constexpr int kLineSize = 128;  // 127 characters and the terminator
constexpr int kMaxHexDigits = 8;

struct CidRange {
  std::uint32_t start;
  std::uint32_t end;
  std::int32_t firstCid;
  int length;  // bytes per code
};

// Reads "<hex>" from text; answers the character after '>' or null. Counts the digits.
const char* ReadHexCode(const char* text, std::uint32_t& value, int& digits) {
  const char* open = std::strchr(text, '<');
  if (open == nullptr) return nullptr;
  const char* close = std::strchr(open + 1, '>');
  if (close == nullptr) return nullptr;
  digits = static_cast<int>(close - open - 1);
  if (digits < 1 || digits > kMaxHexDigits) return nullptr;
  value = 0;
  for (const char* p = open + 1; p < close; ++p) {
    if (!std::isxdigit(static_cast<unsigned char>(*p))) return nullptr;
    value = value * 16 + static_cast<std::uint32_t>(
                             std::isdigit(static_cast<unsigned char>(*p))
                                 ? *p - '0'
                                 : std::toupper(static_cast<unsigned char>(*p)) - 'A' + 10);
  }
  return close + 1;
}

// One range entry "<start> <end> firstCID". Refuses what cannot be entered soundly: codes of more
// than four bytes, an end below the start, codes that do not fit their length, too many leaves.
bool ParseRangeLine(const char* line, CidRange& range) {
  int startDigits = 0;
  int endDigits = 0;
  const char* rest = ReadHexCode(line, range.start, startDigits);
  if (rest == nullptr) return false;
  rest = ReadHexCode(rest, range.end, endDigits);
  if (rest == nullptr) return false;
  while (*rest == ' ' || *rest == '\t') ++rest;
  if (!std::isdigit(static_cast<unsigned char>(*rest))) return false;
  unsigned long long cid = std::strtoull(rest, nullptr, 10);
  range.length = startDigits / 2;
  if (range.length < 1 || range.length > 4 || range.end < range.start) return false;
  if (range.length < 4 && range.end >> (8 * range.length) != 0) return false;
  if ((range.end >> 8) - (range.start >> 8) >= static_cast<std::uint32_t>(kMaxLeavesPerRange))
    return false;
  if (cid > static_cast<unsigned long long>(std::numeric_limits<std::int32_t>::max() - 65536))
    return false;
  range.firstCid = static_cast<std::int32_t>(cid);
  return true;
}

// Enters a range block by block (one block per value of the higher bytes), stopping when the file
// would need more leaves than allowed.
void EnterRange(CMapNode& root, const CidRange& range, int& leaves) {
  std::int32_t cid = range.firstCid;
  for (std::uint32_t high = range.start >> 8; high <= range.end >> 8; ++high) {
    std::uint32_t low = high == range.start >> 8 ? range.start & 0xFF : 0;
    std::uint32_t last = high == range.end >> 8 ? range.end & 0xFF : 0xFF;
    std::uint32_t code = high << 8 | low;
    if (!root.HasLeaf(code, range.length) && ++leaves > kMaxLeavesPerFile) return;
    root.AddRange(code, range.length, cid, static_cast<int>(last - low + 1));
  }
}

// The entry count written before "begincidrange" on its line.
long SectionCount(const char* line, const char* keyword) {
  const char* p = keyword;
  while (p > line && std::isspace(static_cast<unsigned char>(p[-1]))) --p;
  const char* digits = p;
  while (digits > line && std::isdigit(static_cast<unsigned char>(digits[-1]))) --digits;
  return digits == p ? 0 : std::strtol(digits, nullptr, 10);
}

std::string CMapPath(const std::string& folder, const char* name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  return path + name;
}

}  // namespace

bool ParseCMapFile(CCMapTableSet& set, const std::string& folder, int code) {
  if (code < 0 || code >= kCMapSlotCount) return false;
  if (set.loaded[code]) return true;
  const char* name = CMapNameOfCode(code);
  if (name == nullptr || *name == '\0') return false;
  std::string path = CMapPath(folder, name);
  if (path.size() > kMaxPath) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  if (in.peek() == std::char_traits<char>::eof()) {  // an empty file has nothing to load
    set.loaded[code] = 1;
    return true;
  }
  CMapNode& root = set.roots[code];
  int leaves = 0;
  char line[kLineSize];
  for (;;) {
    in.getline(line, kLineSize);
    if (std::strstr(line, "EOF") != nullptr) break;
    if (in.fail()) return false;  // the end of the file, or a line too long, before "EOF"
    const char* keyword = std::strstr(line, "begincidrange");
    if (keyword == nullptr) continue;
    for (long count = SectionCount(line, keyword); count > 0; --count) {
      in.getline(line, kLineSize);
      if (in.fail()) return false;  // the file ends inside the section: not loaded
      CidRange range;
      if (ParseRangeLine(line, range)) EnterRange(root, range, leaves);
    }
  }
  set.loaded[code] = 1;
  return true;
}

int InitCMapTables(const std::string& folder) {
  gCMapTables = std::make_unique<CCMapTableSet>();
  gCMapFolder = folder;
  return 1;
}

int FreeCMapTables() {
  gCMapTables.reset();
  gCMapFolder.clear();
  return 1;
}

bool LoadCMap(int code) {
  if (!gCMapTables) return false;
  if (code > 0 && code % 2 == 1) ParseCMapFile(*gCMapTables, gCMapFolder, code - 1);
  return ParseCMapFile(*gCMapTables, gCMapFolder, code);
}

std::int32_t MapCMapCode(int code, const std::uint8_t* bytes, std::size_t length, int& used) {
  used = 0;
  if (bytes == nullptr || length == 0) return 0;
  if (!gCMapTables) {
    used = length < 2 ? 1 : 2;
    return used == 1 ? bytes[0] : bytes[0] * 256 + bytes[1];
  }
  if (code < 0 || code >= kCMapSlotCount) return 0;
  return gCMapTables->roots[code].Lookup(bytes, length, used);
}
