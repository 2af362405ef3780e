// The selection server that annotation clicks talk to, installed by the document manager when it
// starts. Until then a click selects nothing.
#pragma once

#include "platform/hostapi/AcroView.h"

class CPDFAnnot;

struct AnnotSelectionServer {
  // The registered record; clicks call its getType, addObjects and removeObjects. Both of these
  // take over the list they are given and answer the selection the view must hold from now on: the
  // current record when it changed in place, otherwise a new record or null. They never free the
  // current record: the view still holds it, and the host frees it through onDeselected once it is
  // replaced.
  const SelectionServerRecord* record = nullptr;
  // A new selection record holding annot.
  void* (*createSelection)(CPDFAnnot* annot) = nullptr;
};

extern AnnotSelectionServer gAnnotSelectionServer;
