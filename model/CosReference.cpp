/*
 * Compares, dumps and writes back host references without reading the objects they name.
 */
#include "model/CosReference.h"

bool CCosReference::IsEqual(const CCosObject* other) const {
  if (other == nullptr || other->GetType() != kCosReference) return false;
  const CosValue a = held_->get(), b = static_cast<const CCosReference*>(other)->held_->get();
  // References in different documents never match, and the same handle matches without asking the
  // host.
  if (a.document != b.document) return false;
  return a.handle == b.handle || CallHost<cosobj::Equal>(a, b) != 0;
}

void CCosReference::Dump(std::FILE* stream, int indent) const {
  DumpHead(stream, indent, "Reference");
  std::fprintf(stream, "<%u %u>\n", held_->get().document, held_->get().handle);
}

CosValue CCosReference::ValueIn(CosValue container) const {
  const CosValue value = held_->get();
  return value.document == container.document ? value : CosValue{};
}
