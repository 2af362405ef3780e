// The engine's name object for each atom, shared by every key and name the plug-in stores: a
// document of many stored zones holds one "ZoneType" name per ten thousand zones, not one per zone.
#pragma once

#include <mupdf/pdf.h>

#include <vector>

#include "platform/hostapi/HostTypes.h"

class AtomTable;

class CosNames {
 public:
  CosNames(fz_context* ctx, const AtomTable& atoms) : ctx_(ctx), atoms_(atoms) {}
  ~CosNames();
  CosNames(const CosNames&) = delete;
  CosNames& operator=(const CosNames&) = delete;

  // The atom's name, kept by this table (a caller that stores it takes its own reference);
  // raises kErrBadArgument for an atom never made and kErrNoMemory when the engine cannot make it.
  pdf_obj* Of(Atom atom);

 private:
  fz_context* ctx_;
  const AtomTable& atoms_;
  std::vector<pdf_obj*> names_;  // index = atom; null until first asked for
};
