/*
 * Keeps one copy of each SelectionServerRecord, under the Atom its own getType returns. A later
 * Register for the same type replaces the earlier copy.
 */
#include "platform/host/SelectionServerList.h"

#include "platform/host/Host.h"

void SelectionServerList::Register(const SelectionServerRecord& server) {
  // The size test refuses a record whose declared size is not this struct's.
  if (server.size != sizeof(SelectionServerRecord) || server.getType == nullptr ||
      server.onSelected == nullptr || server.onDeselected == nullptr) {
    Host::Raise(kErrBadArgument);
  }
  servers_.insert_or_assign(server.getType(), server);
}

const SelectionServerRecord* SelectionServerList::Find(Atom type) const {
  const auto found = servers_.find(type);
  return found == servers_.end() ? nullptr : &found->second;
}
