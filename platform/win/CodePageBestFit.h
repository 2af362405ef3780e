// The best-fit mappings Windows applies where a code page lacks a character and iconv refuses it.
#pragma once

#include <string_view>

#include "platform/win/CodePage.h"

// The best-fit bytes of the unit in the code page; empty when there is none.
std::string_view BestFitBytes(CodePage codePage, WCHAR unit);
