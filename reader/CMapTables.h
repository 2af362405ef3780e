// CID tables of the predefined CMaps: one byte trie per CMap slot, loaded on first use from the
// "begincidrange" sections of the CMap files in the CMap folder.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "reader/CMapNameTable.h"

// A node of a CMap trie. A code of n bytes is stored along its bytes from the most significant: the
// first n - 1 bytes select children, the last byte indexes the leaf of the node reached.
class CMapNode {
 public:
  CMapNode() = default;
  explicit CMapNode(std::uint8_t key) : key_(key) {}

  // Enters count consecutive codes from code (n bytes) with the CIDs cid, cid + 1, ...; advances
  // cid. The codes must share their higher bytes.
  void AddRange(std::uint32_t code, int n, std::int32_t& cid, int count);

  // Whether the leaf that the higher bytes of code (n bytes) lead to exists.
  bool HasLeaf(std::uint32_t code, int n) const;

  // Walks the trie along at most length bytes; used counts the bytes consumed.
  std::int32_t Lookup(const std::uint8_t* bytes, std::size_t length, int& used) const;

 private:
  const CMapNode* FindChild(std::uint8_t key) const;
  CMapNode& FindOrAddChild(std::uint8_t key);

  std::uint8_t key_ = 0;
  std::vector<std::unique_ptr<CMapNode>> children_;
  std::unique_ptr<std::array<std::int32_t, 256>> leaf_;
};

struct CCMapTableSet {
  std::array<CMapNode, kCMapSlotCount> roots;
  std::array<std::uint8_t, kCMapSlotCount> loaded{};
};

extern std::unique_ptr<CCMapTableSet> gCMapTables;
extern std::string gCMapFolder;

// Limits that keep a hostile CMap file from allocating without bound.
constexpr int kMaxLeavesPerRange = 256;
constexpr int kMaxLeavesPerFile = 1024;

int InitCMapTables(const std::string& folder);
int FreeCMapTables();

// Makes sure the CMap of the code is loaded; a vertical (odd) code loads its horizontal twin too,
// since vertical files hold only the codes that differ and reach the rest through it.
bool LoadCMap(int code);

// Maps the code's bytes (at most length of them) to a CID and reports the bytes used. Without
// tables the answer is the first two bytes big-endian.
std::int32_t MapCMapCode(int code, const std::uint8_t* bytes, std::size_t length, int& used);

bool ParseCMapFile(CCMapTableSet& set, const std::string& folder, int code);
