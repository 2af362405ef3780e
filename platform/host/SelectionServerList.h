// The selection servers registered with the host, one per selection type.
#pragma once

#include <map>

#include "platform/hostapi/AcroView.h"

class SelectionServerList {
 public:
  // Keeps a copy under the type the server answers; raises kErrBadArgument for a record of another
  // size or without the procedures the host calls.
  void Register(const SelectionServerRecord& server);
  // Null for a type without a server.
  const SelectionServerRecord* Find(Atom type) const;

 private:
  std::map<Atom, SelectionServerRecord> servers_;
};
