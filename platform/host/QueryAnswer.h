// The answers of the automation's queries travel to the client that asked: right after the plug-in
// answered "getnumpages" or "getpagecropbox", the host reads the reply file it wrote, before any
// other command can write it again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The reply file's text after an acknowledged query (at most kMaxDdeAnswer bytes); empty for any
// other command or result.
std::string QueryAnswer(std::string_view command, std::uint32_t result);
