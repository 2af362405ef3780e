#include "platform/host/CosNames.h"

#include "platform/host/AtomTable.h"
#include "platform/host/EngineCall.h"
#include "platform/host/Host.h"

CosNames::~CosNames() {
  for (pdf_obj* name : names_) pdf_drop_obj(ctx_, name);
}

pdf_obj* CosNames::Of(Atom atom) {
  const char* text = atoms_.ToString(atom);
  if (text == nullptr) Host::Raise(kErrBadArgument);
  if (atom >= names_.size()) names_.resize(atom + 1u, nullptr);
  if (names_[atom] == nullptr)
    EngineCall(ctx_, kErrNoMemory, [&] { names_[atom] = pdf_new_name(ctx_, text); });
  return names_[atom];
}
