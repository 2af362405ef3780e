// How the writers turn a run's UTF-16 text into bytes: CWideString::ToBytes in the run's mode (a
// code page, or the Symbol or ZapfDingbats codes) with the substitution table of that code page
// (the ligatures under 1252, the blanks and vertical forms under 932, none otherwise) and a blank
// for what the code page cannot represent.
#pragma once

#include <string>

#include "model/WideString.h"

std::string ConvertRunText(const WCHAR* text, int mode);
