#include "platform/host/CosNames.h"

#include <utility>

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
  // The engine counts an object's references in 16 bits and never frees one counted past them, so a
  // name shared this often is left to its holders and a fresh one shared instead. The room above
  // the bound is for the engine's own copies of the objects holding it.
  constexpr int kMostShared = 10000;
  if (names_[atom] != nullptr && pdf_obj_refs(ctx_, names_[atom]) >= kMostShared)
    pdf_drop_obj(ctx_, std::exchange(names_[atom], nullptr));
  if (names_[atom] == nullptr)
    EngineCall(ctx_, kErrNoMemory, [&] { names_[atom] = pdf_new_name(ctx_, text); });
  return names_[atom];
}
