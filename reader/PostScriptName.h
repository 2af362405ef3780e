// The PostScript name (name 6) of a TrueType "name" table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The first record in table order that is (platform 1, encoding 0, language 0) or (platform 3,
// encoding 1, any language) with name 6; "" when there is none or the table is malformed. A
// platform-3 name ends at its first unit that is not printable ASCII.
std::string GetPostScriptName(const std::uint8_t* table, std::size_t size);
