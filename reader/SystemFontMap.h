// The installed-font map: for every installed family the PostScript names of its four styles, so
// that a PDF font name finds the installed face that carries it.
#pragma once

#include <map>
#include <set>
#include <string>

#include "reader/FontSource.h"

class CItemList;

class CSystemFontMap {
 public:
  explicit CSystemFontMap(FontSource& source = PlatformFontSource()) : source_(&source) {}
  virtual ~CSystemFontMap() = default;
  CSystemFontMap(const CSystemFontMap&) = delete;
  CSystemFontMap& operator=(const CSystemFontMap&) = delete;

  void EnumerateFonts(bool clearFirst);
  // The installed face for a PostScript name, "" when none; enumerates first when the map is empty.
  std::string Lookup(const std::string& postScriptName);
  // Sets each font style's mapped face from its PDF font name (the low byte of each unit).
  void ApplyToFontStyles(CItemList& fontStyles);
  void Clear();
  bool IsEmpty();

 private:
  void EnumFontFamily(const std::string& face);
  const std::string* FindExact(const std::string& key) const;
  const std::string* FindByPrefix(const std::string& key) const;

  FontSource* source_;
  std::set<std::string> seenFaces_;
  std::map<std::string, std::string> exactMap_;  // PostScript name -> face, byte order
};

extern CSystemFontMap gSystemFontMap;
