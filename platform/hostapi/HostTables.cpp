/*
 * Holds the tables the host handed over, one slot per table id, and turns host raises into a
 * thrown HostError. Control then reaches the innermost RunGuarded frame even when the host's raise
 * returns.
 */
#include "platform/hostapi/HostFrame.h"
#include "platform/hostapi/HostTable.h"

const HostTable* gBaseTable = nullptr;
const HostTable* gAcroSupportTable = nullptr;
const HostTable* gCosTable = nullptr;
const HostTable* gPDModelTable = nullptr;
const HostTable* gAcroViewTable = nullptr;
const HostTable* gWinTable = nullptr;
ExtensionId gPlugInId = 0;

// Answers a reference, so a caller can store a table as well as read it.
const HostTable*& HostTableSlot(TableId id) {
  switch (id) {
    case TableId::Base: return gBaseTable;
    case TableId::AcroSupport: return gAcroSupportTable;
    case TableId::Cos: return gCosTable;
    case TableId::PDModel: return gPDModelTable;
    case TableId::AcroView: return gAcroViewTable;
    case TableId::Win: return gWinTable;
  }
  return gWinTable;
}

void HostRaise(ErrorCode code) {
  CallHost<base::Raise>(code);
  throw HostError{code};  // a host whose raise returned
}

// Reads the Raise entry directly rather than through CallHost, since CallHost on an unserved Raise
// would call this function again.
void RaiseUnservedEntry() {
  const HostTable* base = gBaseTable;
  if (base != nullptr && base->count > base::Raise::number &&
      base->entries[base::Raise::number] != nullptr) {
    reinterpret_cast<base::Raise::Proc>(base->entries[base::Raise::number])(kErrBadArgument);
  }
  throw HostError{kErrBadArgument};
}
