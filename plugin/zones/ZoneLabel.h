// The label a zone shows in a band at its top-left corner, e.g. " Text - Preserve (Vertical) -
// continued ".
#pragma once

#include <cstdint>
#include <string>

// The words come from the string table in the user's language. Empty for a type other than text,
// table or graphic (such a zone draws nothing). A missing "Vertical" (-1) counts as vertical.
std::string ComposeZoneLabel(std::int32_t type, std::int32_t layout, std::int32_t vertical,
                             std::int32_t continuous);
