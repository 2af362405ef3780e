/*
 * Keeps a set of annotations as a singly linked list of nodes in host memory, headed by an
 * AnnotSelection that holds the count. New nodes go at the head, and removal unlinks the first
 * match. Emptying or freeing gives every node back to the host allocator, so a selection must be
 * released with FreeAnnotSelection.
 */
#include "plugin/base/AnnotSelection.h"

#include "platform/hostapi/AcroSupport.h"
#include "platform/hostapi/HostFrame.h"

namespace {

template <class T>
T* AllocateHost() {
  void* block = CallHost<acrosupport::Allocate>(sizeof(T));
  // A null block raises a host error instead of returning, so callers never receive null.
  if (block == nullptr) HostRaise(kErrNoMemory);
  return static_cast<T*>(block);
}

}  // namespace

AnnotSelection* CreateAnnotSelection(CPDFAnnot* annot) {
  auto* selection = AllocateHost<AnnotSelection>();
  *selection = AnnotSelection{nullptr, 0};
  if (annot == nullptr) return selection;
  // If adding the first annotation raises, the selection is freed before the error is raised
  // again, so it does not leak.
  const std::optional<ErrorCode> error = RunGuarded([&] { AddToAnnotSelection(selection, annot); });
  if (error) {
    CallHost<acrosupport::Free>(selection);
    HostRaise(*error);
  }
  return selection;
}

void AddToAnnotSelection(AnnotSelection* selection, CPDFAnnot* annot) {
  if (selection == nullptr || annot == nullptr) return;
  auto* node = AllocateHost<AnnotSelectionNode>();
  *node = AnnotSelectionNode{selection->head, annot};
  selection->head = node;
  ++selection->count;
}

bool RemoveFromAnnotSelection(AnnotSelection* selection, CPDFAnnot* annot) {
  if (selection == nullptr || annot == nullptr) return false;
  for (AnnotSelectionNode** link = &selection->head; *link != nullptr; link = &(*link)->next) {
    // Only the first node for this annotation is removed; a duplicate stays in the list.
    if ((*link)->object != annot) continue;
    AnnotSelectionNode* node = *link;
    *link = node->next;
    CallHost<acrosupport::Free>(node);
    --selection->count;
    return true;
  }
  return false;
}

void EmptyAnnotSelection(AnnotSelection* selection) {
  if (selection == nullptr) return;
  while (selection->head != nullptr) {
    AnnotSelectionNode* node = selection->head;
    selection->head = node->next;
    CallHost<acrosupport::Free>(node);
  }
  selection->count = 0;
}

void FreeAnnotSelection(AnnotSelection* selection) {
  if (selection == nullptr) return;
  EmptyAnnotSelection(selection);
  CallHost<acrosupport::Free>(selection);
}
