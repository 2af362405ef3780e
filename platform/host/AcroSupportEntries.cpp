// AcroSupport table: host memory (counted, so tests can check balance), fixed-point maths and
// paths.
#include <cstring>

#include "platform/host/FixedMath.h"
#include "platform/host/Host.h"
#include "platform/hostapi/AcroSupport.h"

namespace {

// Allocate and Free both go to the current host's allocator, so a block from Allocate is handed
// back through Free (or ReleasePathText) of that same host.
void* AllocateEntry(std::size_t size) { return Host::Current().Allocate(size); }
void FreeEntry(void* block) { Host::Current().Free(block); }

void ConcatMatrixEntry(FixedMatrix* out, const FixedMatrix* first, const FixedMatrix* second) {
  // A null output or input raises kErrBadArgument.
  if (out == nullptr || first == nullptr || second == nullptr) Host::Raise(kErrBadArgument);
  *out = ConcatFixedMatrix(*first, *second);
}

void InvertMatrixEntry(FixedMatrix* out, const FixedMatrix* in) {
  if (out == nullptr || in == nullptr) Host::Raise(kErrBadArgument);
  // The inverse is built in a local and copied out only when InvertFixedMatrix succeeds, so a
  // singular matrix raises kErrBadArgument with *out untouched, and out and in may name the same
  // matrix.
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

PathHandle PathFromTextEntry(const char* text, FileSystemHandle fileSystem) {
  // Null means the default file system; any other handle raises kErrBadArgument, as a null text
  // does.
  if (text == nullptr || (fileSystem != nullptr && fileSystem != PathTable::DefaultFileSystem())) {
    Host::Raise(kErrBadArgument);
  }
  return Host::Current().Paths().FromText(text);
}

// Both arguments are ignored: every request gets the one default file system.
FileSystemHandle DefaultFileSystemEntry(std::int32_t, std::int32_t) {
  return PathTable::DefaultFileSystem();
}

char* PathToTextEntry(PathHandle path) {
  const std::string* text = Host::Current().Paths().Find(path);
  // A handle the path table does not know finds no text and raises kErrBadArgument.
  if (text == nullptr) Host::Raise(kErrBadArgument);
  // The copy takes size + 1 bytes so the terminating zero comes along; it is host memory, so the
  // caller returns it through ReleasePathText.
  auto* copy = static_cast<char*>(Host::Current().Allocate(text->size() + 1));
  if (copy == nullptr) Host::Raise(kErrNoMemory);
  std::memcpy(copy, text->c_str(), text->size() + 1);
  return copy;
}

// The file-system argument is ignored; the text goes straight to the host's Free.
void ReleasePathTextEntry(FileSystemHandle, char* text) { Host::Current().Free(text); }

}  // namespace

void ServeAcroSupportEntries(ServedTable& table) {
  table.Serve<acrosupport::Allocate>(&AllocateEntry);
  table.Serve<acrosupport::Free>(&FreeEntry);
  // FixedMultiply is served by FixedMul itself, with no argument check in front of it.
  table.Serve<acrosupport::FixedMultiply>(&FixedMul);
  table.Serve<acrosupport::ConcatMatrix>(&ConcatMatrixEntry);
  table.Serve<acrosupport::InvertMatrix>(&InvertMatrixEntry);
  table.Serve<acrosupport::TransformPoint>(&TransformPointEntry);
  table.Serve<acrosupport::TransformRect>(&TransformRectEntry);
  table.Serve<acrosupport::PathFromText>(&PathFromTextEntry);
  table.Serve<acrosupport::DefaultFileSystem>(&DefaultFileSystemEntry);
  table.Serve<acrosupport::ReleasePathText>(&ReleasePathTextEntry);
  table.Serve<acrosupport::PathToText>(&PathToTextEntry);
}
