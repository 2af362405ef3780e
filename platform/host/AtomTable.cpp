/*
 * Interns strings as atoms: FromString looks the text up in atoms_ and otherwise appends it to
 * strings_, whose new size is the atom, so ToString reads index atom - 1 and treats 0 as never
 * made.
 */
#include "platform/host/AtomTable.h"

#include <limits>

#include "platform/host/Host.h"

Atom AtomTable::FromString(std::string_view text) {
  if (auto found = atoms_.find(text); found != atoms_.end()) return found->second;
  if (strings_.size() >= std::numeric_limits<Atom>::max()) Host::Raise(kErrNoMemory);
  strings_.push_back(std::make_unique<std::string>(text));
  const Atom atom = static_cast<Atom>(strings_.size());
  atoms_.emplace(*strings_.back(), atom);
  return atom;
}

const char* AtomTable::ToString(Atom atom) const {
  if (atom == 0 || atom > strings_.size()) return nullptr;
  return strings_[atom - 1]->c_str();
}
