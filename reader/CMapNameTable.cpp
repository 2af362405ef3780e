/*
 * Maps between predefined CMap names and slot codes through one fixed table, searched linearly in
 * both directions. The padding slots at the end carry code -1 and an empty name, and both lookups
 * pass over them.
 */
#include "reader/CMapNameTable.h"

#include <cstring>

// Codes 3, 9 and 51 have no entry, so a code is not an array index: 90ms-RKSJ-H has code 4 but
// sits at index 3.
const CMapNameEntry CMapNameTable[kCMapSlotCount] = {
    {"Identity-H", 0},
    {"Identity-V", 1},
    {"83pv-RKSJ-H", 2},
    {"90ms-RKSJ-H", 4},
    {"90ms-RKSJ-V", 5},
    {"90msp-RKSJ-H", 6},
    {"90msp-RKSJ-V", 7},
    {"90pv-RKSJ-H", 8},
    {"Add-RKSJ-H", 10},
    {"Add-RKSJ-V", 11},
    {"EUC-H", 12},
    {"EUC-V", 13},
    {"Ext-RKSJ-H", 14},
    {"Ext-RKSJ-V", 15},
    {"Hojo-EUC-H", 16},
    {"Hojo-EUC-V", 17},
    {"H", 18},
    {"V", 19},
    {"RKSJ-H", 20},
    {"RKSJ-V", 21},
    {"UniJIS-UCS2-H", 22},
    {"UniJIS-UCS2-V", 23},
    {"UniJIS-UCS2-HW-H", 24},
    {"UniJIS-UCS2-HW-V", 25},
    {"B5pc-H", 26},
    {"B5pc-V", 27},
    {"CNS-EUC-H", 28},
    {"CNS-EUC-V", 29},
    {"ETen-B5-H", 30},
    {"ETen-B5-V", 31},
    {"ETenms-B5-H", 32},
    {"ETenms-B5-V", 33},
    {"UniCNS-UCS2-H", 34},
    {"UniCNS-UCS2-V", 35},
    {"GB-EUC-H", 36},
    {"GB-EUC-V", 37},
    {"GBpc-EUC-H", 38},
    {"GBpc-EUC-V", 39},
    {"GBK-EUC-H", 40},
    {"GBK-EUC-V", 41},
    {"UniGB-UCS2-H", 42},
    {"UniGB-UCS2-V", 43},
    {"KSC-EUC-H", 44},
    {"KSC-EUC-V", 45},
    {"KSCms-UHC-H", 46},
    {"KSCms-UHC-V", 47},
    {"KSCms-UHC-HW-H", 48},
    {"KSCms-UHC-HW-V", 49},
    {"KSCpc-EUC-H", 50},
    {"UniKS-UCS2-H", 52},
    {"UniKS-UCS2-V", 53},
    {"", -1},
    {"", -1},
    {"", -1},
};

int FindCMapCode(const char* name) {
  if (name == nullptr) return -1;
  for (const CMapNameEntry& entry : CMapNameTable) {
    // The code check skips the padding slots before any name compare, so an empty name never
    // matches.
    if (entry.code >= 0 && std::strcmp(entry.name, name) == 0) return entry.code;
  }
  return -1;
}

const char* CMapNameOfCode(int code) {
  if (code < 0) return nullptr;
  for (const CMapNameEntry& entry : CMapNameTable) {
    // Negative codes are turned away above, so a padding slot is never answered.
    if (entry.code == code) return entry.name;
  }
  return nullptr;
}
