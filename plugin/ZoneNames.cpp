/*
 * Fills the two global names from a product name; both stay empty until MakeZoneNames runs.
 */
#include "plugin/ZoneNames.h"

#include <algorithm>

std::string gZoneSubtype;
std::string gSelServerName;

namespace {

std::string NameOf(const char* productName, const char* suffix) {
  std::string name = std::string("QRNC_") + productName + suffix;
  // Every space, suffix included, becomes an underscore: "Big Tool" gives "QRNC_Big_ToolZone".
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

}  // namespace

void MakeZoneNames(const char* productName) {
  gZoneSubtype = NameOf(productName, "Zone");
  gSelServerName = NameOf(productName, "SelServer");
}
