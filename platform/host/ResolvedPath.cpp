/*
 * Resolves the name through realpath and frees its allocated result; any failure gives an empty
 * string.
 */
#include "platform/host/ResolvedPath.h"

#include <cstdlib>
#include <memory>

std::string ResolvedPath(const std::string& name) {
  const std::unique_ptr<char, decltype(&std::free)> real(realpath(name.c_str(), nullptr),
                                                         &std::free);
  return real == nullptr ? std::string() : std::string(real.get());
}
