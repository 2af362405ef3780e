/*
 * Builds a byte trie for looking up CMap codes as CIDs. Each node keeps its children in a vector
 * keyed by one code byte. The node reached after all but the last byte may hold a 256-entry leaf
 * of CIDs indexed by that final byte. AddRange builds paths from the high byte down, and Lookup
 * walks the input bytes from the first.
 */
#include "reader/CMapTables.h"

namespace {

// Byte 0 is the lowest: CodeByte(0x8140, 1) is 0x81.
std::uint8_t CodeByte(std::uint32_t code, int index) {
  return static_cast<std::uint8_t>(code >> (8 * index));
}

}  // namespace

const CMapNode* CMapNode::FindChild(std::uint8_t key) const {
  for (const auto& child : children_) {
    if (child->key_ == key) return child.get();
  }
  return nullptr;
}

CMapNode& CMapNode::FindOrAddChild(std::uint8_t key) {
  for (auto& child : children_) {
    if (child->key_ == key) return *child;
  }
  children_.push_back(std::make_unique<CMapNode>(key));
  return *children_.back();
}

// Recurses through bytes n-1..1 to reach the node, then fills its leaf from the low byte onward.
// cid is passed by reference so the caller's running CID carries into the next block. The fill
// stops at byte 255 even if count remains.
void CMapNode::AddRange(std::uint32_t code, int n, std::int32_t& cid, int count) {
  if (n > 1) {
    FindOrAddChild(CodeByte(code, n - 1)).AddRange(code, n - 1, cid, count);
    return;
  }
  if (!leaf_) leaf_ = std::make_unique<std::array<std::int32_t, 256>>();
  for (int low = CodeByte(code, 0); count > 0 && low < 256; ++low, --count) (*leaf_)[low] = cid++;
}

bool CMapNode::HasLeaf(std::uint32_t code, int n) const {
  const CMapNode* node = this;
  for (int index = n - 1; index > 0 && node != nullptr; --index)
    node = node->FindChild(CodeByte(code, index));
  return node != nullptr && node->leaf_ != nullptr;
}

std::int32_t CMapNode::Lookup(const std::uint8_t* bytes, std::size_t length, int& used) const {
  const CMapNode* node = this;
  used = 0;
  for (std::size_t i = 0; i < length; ++i) {
    // A child wins over a leaf on the same node, so the longer path is tried first.
    if (const CMapNode* child = node->FindChild(bytes[i])) {
      node = child;
      used = static_cast<int>(i + 1);
    } else if (node->leaf_) {
      used = static_cast<int>(i + 1);
      return (*node->leaf_)[bytes[i]];
    } else {
      break;
    }
  }
  // Answers CID 0 when no leaf is reached; used then counts the bytes that matched nodes.
  return 0;
}
