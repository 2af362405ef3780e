/*
 * Gives every operation a default body, so each kind overrides only the operations that fit it.
 * Most defaults raise the code for the kind the operation needs, such as kErrCosNotArray for the
 * array calls. The comparison, copy, dump and type calls raise kErrCosUnsupported.
 */
#include "model/CosObject.h"

#include <cinttypes>

#include "platform/hostapi/Base.h"
#include "platform/hostapi/HostFrame.h"

bool CCosObject::IsEqual(const CCosObject*) const { HostRaise(kErrCosUnsupported); }
bool CCosObject::IsLess(const CCosObject*) const { HostRaise(kErrCosUnsupported); }
bool CCosObject::IsGreater(const CCosObject*) const { HostRaise(kErrCosUnsupported); }
CCosObject* CCosObject::Clone() const { HostRaise(kErrCosUnsupported); }
void CCosObject::Dump(std::FILE*, int) const { HostRaise(kErrCosUnsupported); }
int CCosObject::GetType() const { HostRaise(kErrCosUnsupported); }
// A non-container has nothing to walk, so the walk counts as finished rather than stopped.
bool CCosObject::Enum(CosObjectEnumProc, void*) { return true; }
HostBool CCosObject::GetBoolean() const { HostRaise(kErrCosNotBoolean); }
Fixed CCosObject::GetFixed() const { HostRaise(kErrCosNotNumber); }
std::int32_t CCosObject::GetInteger() const { HostRaise(kErrCosNotNumber); }
Atom CCosObject::GetName() const { HostRaise(kErrCosNotName); }

const char* CCosObject::GetString(std::int32_t* length) const {
  // Clears the count before raising, so a caller that recovers does not read a stale length.
  if (length != nullptr) *length = 0;
  HostRaise(kErrCosNotString);
}

CCosObject* CCosObject::ArrayGet(int) const { HostRaise(kErrCosNotArray); }
void CCosObject::ArrayInsert(int, CCosObject*) { HostRaise(kErrCosNotArray); }
int CCosObject::ArrayLength() const { HostRaise(kErrCosNotArray); }
void CCosObject::ArrayPut(int, CCosObject*) { HostRaise(kErrCosNotArray); }
void CCosObject::ArrayRemove(CCosObject*) { HostRaise(kErrCosNotArray); }
void CCosObject::ArrayRemoveAt(int) { HostRaise(kErrCosNotArray); }
CosValue CCosObject::ArrayToCos(CosDocHandle) const { HostRaise(kErrCosNotArray); }
CCosObject* CCosObject::DictGet(Atom) const { HostRaise(kErrCosNotDict); }
bool CCosObject::DictKnown(Atom) const { HostRaise(kErrCosNotDict); }
void CCosObject::DictPut(Atom, CCosObject*) { HostRaise(kErrCosNotDict); }
void CCosObject::DictRemove(Atom) { HostRaise(kErrCosNotDict); }
// Answers AtomOf("") instead of raising, so any object can be asked its type name.
Atom CCosObject::DictGetTypeName() const { return AtomOf(""); }
CosValue CCosObject::DictToCos(CosDocHandle) const { HostRaise(kErrCosNotDict); }
CosArrayItems& CCosObject::ArrayItems() { HostRaise(kErrCosNotArray); }
CosDictItems& CCosObject::DictItems() { HostRaise(kErrCosNotDict); }

void CCosObject::DumpHead(std::FILE* stream, int indent, const char* kind) const {
  for (int i = 0; i < indent; ++i) std::fputc('\t', stream);
  // PRIXPTR prints the address in upper-case hex, padded to at least eight digits.
  std::fprintf(stream, "%s Cos Object (0x%08" PRIXPTR "):\t", kind,
               reinterpret_cast<std::uintptr_t>(this));
}

// The destructor is virtual, so any subclass is freed through this base; deleting null does
// nothing.
void DeleteCosObject(CCosObject* object) { delete object; }
