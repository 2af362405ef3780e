// The UTF-16 code unit of the platform's wide-character interfaces.
#pragma once

using WCHAR = char16_t;
