// AcroSupport table: host memory (counted, so tests can check balance) and fixed-point maths.
#include "platform/host/FixedMath.h"
#include "platform/host/Host.h"
#include "platform/hostapi/AcroSupport.h"

namespace {

void* AllocateEntry(std::size_t size) { return Host::Current().Allocate(size); }
void FreeEntry(void* block) { Host::Current().Free(block); }

void ConcatMatrixEntry(FixedMatrix* out, const FixedMatrix* first, const FixedMatrix* second) {
  if (out == nullptr || first == nullptr || second == nullptr) Host::Raise(kErrBadArgument);
  *out = ConcatFixedMatrix(*first, *second);
}

void InvertMatrixEntry(FixedMatrix* out, const FixedMatrix* in) {
  if (out == nullptr || in == nullptr) Host::Raise(kErrBadArgument);
  FixedMatrix inverse;
  if (!InvertFixedMatrix(*in, inverse)) Host::Raise(kErrBadArgument);
  *out = inverse;
}

void TransformPointEntry(FixedPoint* out, const FixedMatrix* m, const FixedPoint* p) {
  if (out == nullptr || m == nullptr || p == nullptr) Host::Raise(kErrBadArgument);
  *out = TransformFixedPoint(*m, *p);
}

void TransformRectEntry(FixedRect* out, const FixedMatrix* m, const FixedRect* r) {
  if (out == nullptr || m == nullptr || r == nullptr) Host::Raise(kErrBadArgument);
  *out = TransformFixedRect(*m, *r);
}

}  // namespace

void ServeAcroSupportEntries(ServedTable& table) {
  table.Serve<acrosupport::Allocate>(&AllocateEntry);
  table.Serve<acrosupport::Free>(&FreeEntry);
  table.Serve<acrosupport::FixedMultiply>(&FixedMul);
  table.Serve<acrosupport::ConcatMatrix>(&ConcatMatrixEntry);
  table.Serve<acrosupport::InvertMatrix>(&InvertMatrixEntry);
  table.Serve<acrosupport::TransformPoint>(&TransformPointEntry);
  table.Serve<acrosupport::TransformRect>(&TransformRectEntry);
}
