// One XObject resource of the page being read, as an XObject reference finds it by name.
#pragma once

#include <string>

#include "platform/hostapi/PDModel.h"

struct XObjectNode {
  std::string name;
  Atom subtype = 0;
  FixedMatrix matrix{};
  FixedRect box{};
};
