/*
 * Fills the three global names from the product name.
 */
#include "plugin/zones/ZoneNames.h"

#include <algorithm>

std::string gZoneSubtype;
std::string gSelServerName;
std::string gZoneToolName;

namespace {

std::string NameOf(const char* productName, const char* suffix, const char* prefix = "QRNC_") {
  std::string name = prefix + std::string(productName) + suffix;
  // A product named "My Tool" gives "QRNC_My_ToolZone".
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

}  // namespace

void MakeZoneNames(const char* productName) {
  gZoneSubtype = NameOf(productName, "Zone");
  gSelServerName = NameOf(productName, "SelServer");
  gZoneToolName = NameOf(productName, "ZoneTool", "QRNC:");
}
