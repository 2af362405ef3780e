// A page element: a node with a box, a mark and the tab-stop analysis' work record. Plain elements
// are the lines and groups of the layout analysis; their members are CLayoutElement pointers.
#pragma once

#include <cstdio>

#include "model/FloatRect.h"
#include "model/LayoutNode.h"

enum ElementType {
  ELEMENT_GROUP = 0,
  ELEMENT_TABLE = 1,
  ELEMENT_CELL = 2,
  ELEMENT_PHRASE = 3,
  ELEMENT_IMAGE = 4
};

enum ElementMark { MARK_NORMAL = 0, MARK_HIDDEN = 1, MARK_INVISIBLE = 2 };

class CLayoutElement : public CLayoutNode {
 public:
  CLayoutElement() = default;
  CLayoutElement(const CFloatRect& box, int id) : CLayoutNode(id), Box(box) {}

  virtual int GetType() const { return ELEMENT_GROUP; }
  // One debug line; plain elements write nothing.
  virtual void Dump(FILE* /*stream*/) const {}

  void CopyFrom(const CLayoutElement& other);
  // The union of the members' boxes; all 0 without members.
  void UpdateBoundsFromChildren();

  CFloatRect Box;
  int Mark = MARK_NORMAL;
  void* WorkRecord = nullptr;  // not owned
};
