// Text handed to the plug-in as platform text: the Windows-1252 code page.
#pragma once

// The Windows-1252 byte of a Unicode code point; '?' when the code page has none.
char Windows1252FromCodePoint(char32_t c);
