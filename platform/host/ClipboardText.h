// The clipboard's text formats as a UTF-8 terminal shows them: the ANSI text from the ANSI code
// page, the OEM text from the OEM code page, the Unicode text from UTF-16; each up to its
// terminating zero.
#pragma once

#include <optional>
#include <string>

// Nothing for a format that is not one of the three text formats or is not held.
std::optional<std::string> ClipboardTextInUtf8(unsigned format);
