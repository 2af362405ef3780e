// The selection data the host keeps for a view under the zone selection type: a record in host
// memory with a list of borrowed objects, the most recently added first.
#pragma once

#include <cstdint>

class CPDFAnnot;

struct AnnotSelectionNode {
  AnnotSelectionNode* next;
  CPDFAnnot* object;
};

struct AnnotSelection {
  AnnotSelectionNode* head;
  std::int32_t count;
};

// A new record holding annot, or empty for null. Raises kErrNoMemory when host memory runs out.
AnnotSelection* CreateAnnotSelection(CPDFAnnot* annot);
// Pushes annot in front; nothing for a null argument.
void AddToAnnotSelection(AnnotSelection* selection, CPDFAnnot* annot);
// Answers whether a node holding this very object was taken out and freed.
bool RemoveFromAnnotSelection(AnnotSelection* selection, CPDFAnnot* annot);
// Frees the nodes, keeping the record, now empty.
void EmptyAnnotSelection(AnnotSelection* selection);
// Frees the nodes and the record; null is ignored.
void FreeAnnotSelection(AnnotSelection* selection);
