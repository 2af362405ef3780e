// The names that set zones and the zone selection apart from everything else in a document, built
// from the product name at start-up.
#pragma once

#include <string>

extern std::string gZoneSubtype;    // "QRNC_" + product + "Zone"
extern std::string gSelServerName;  // "QRNC_" + product + "SelServer"
extern std::string gZoneToolName;   // "QRNC:" + product + "ZoneTool", the zoning tool's type

// Blanks become underscores, so each name is a single PDF name token.
void MakeZoneNames(const char* productName);
