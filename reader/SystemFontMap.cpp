/*
 * Maps PostScript names to installed faces. Each face from the source is read once in four styles.
 * Each style's PostScript name, or the face with spaces removed when none is found, is stored
 * against the face, and the first face to store a name keeps it. Lookup tries exact matches and
 * then prefix matches, each on the whole name and then on the name cut at each dash from the
 * right.
 */
#include "reader/SystemFontMap.h"

#include <algorithm>

#include "model/FontStyle.h"
#include "model/ItemList.h"
#include "model/Items.h"
#include "reader/PostScriptName.h"

CSystemFontMap gSystemFontMap;

namespace {

// The key cut at its last "-"; false when there is none to cut (a leading "-" is kept).
bool CutAtLastDash(std::string& key) {
  // E.g. "Arial-BoldMT" becomes "Arial"; "-Foo" is left uncut.
  std::size_t dash = key.rfind('-');
  if (dash == std::string::npos || dash == 0) return false;
  key.resize(dash);
  return true;
}

}  // namespace

void CSystemFontMap::EnumerateFonts(bool clearFirst) {
  if (clearFirst) Clear();
  for (const std::string& face : source_->EnumerateFaces()) EnumFontFamily(face);
}

void CSystemFontMap::EnumFontFamily(const std::string& face) {
  if (!seenFaces_.insert(face).second) return;  // reported again for another character set
  static constexpr struct {
    int weight;
    bool italic;
  } kStyles[] = {{700, true}, {0, true}, {700, false}, {0, false}};
  std::set<std::string> names;
  for (auto [weight, italic] : kStyles) {
    std::vector<std::uint8_t> table = source_->NameTable(face, weight, italic);
    std::string name = GetPostScriptName(table.data(), table.size());
    // E.g. "Times New Roman" gives "TimesNewRoman".
    if (name.empty()) std::remove_copy(face.begin(), face.end(), std::back_inserter(name), ' ');
    if (names.insert(name).second) exactMap_.emplace(name, face);
  }
}

const std::string* CSystemFontMap::FindExact(const std::string& key) const {
  auto found = exactMap_.find(key);
  return found == exactMap_.end() ? nullptr : &found->second;
}

// The longest stored name that is a prefix of the key; else the shortest stored name that starts
// with the key (the first in byte order among equals).
const std::string* CSystemFontMap::FindByPrefix(const std::string& key) const {
  for (std::size_t length = key.size(); length > 0; --length) {
    if (const std::string* face = FindExact(key.substr(0, length))) return face;
  }
  const std::string* best = nullptr;
  std::size_t bestLength = 0;
  // From lower_bound, the names starting with the key follow one another in byte order; the strict
  // < keeps the first of equal lengths.
  for (auto it = exactMap_.lower_bound(key); it != exactMap_.end() && it->first.starts_with(key);
       ++it) {
    if (best == nullptr || it->first.size() < bestLength) {
      best = &it->second;
      bestLength = it->first.size();
    }
  }
  return best;
}

std::string CSystemFontMap::Lookup(const std::string& postScriptName) {
  // Enumeration comes before the empty-name check, so an empty name also fills an empty map.
  if (IsEmpty()) EnumerateFonts(true);
  if (postScriptName.empty()) return "";
  // Every dash cut is tried as an exact match before any prefix search: "Arial-BoldMT" tries exact
  // "Arial-BoldMT", then exact "Arial", then prefixes of each.
  for (auto find : {&CSystemFontMap::FindExact, &CSystemFontMap::FindByPrefix}) {
    std::string key = postScriptName;
    do {
      if (const std::string* face = (this->*find)(key)) return *face;
    } while (CutAtLastDash(key));
  }
  return "";
}

void CSystemFontMap::ApplyToFontStyles(CItemList& fontStyles) {
  for (CFontStyle* style : Items<CFontStyle>(fontStyles)) {
    std::string name;
    for (int i = 0; i < style->PdfName.GetLength(); ++i)
      name += static_cast<char>(style->PdfName[i] & 0xFF);
    style->FaceName = Lookup(name).c_str();
  }
}

void CSystemFontMap::Clear() {
  seenFaces_.clear();
  exactMap_.clear();
}

bool CSystemFontMap::IsEmpty() {
  // A map with only one container filled is cleared, so it counts as empty and enumerates anew.
  if (seenFaces_.empty() != exactMap_.empty()) Clear();
  return seenFaces_.empty();
}
