/*
 * Defines the script table and the font record's comparison and script lookups. Each lookup goes
 * through Script, which maps an out-of-range ScriptIndex to null. The lookup then falls back to
 * the caller's default when there is no row or the column holds -1.
 */
#include "model/FontStyle.h"

#include "model/WStr.h"

// Rows are indexed by ScriptIndex, and the columns follow ScriptRow: ANSI, Mac and OEM code pages,
// then the character set. Row 0 is all -1, so index 0 always yields the caller's default.
const ScriptRow gScriptTable[kScriptCount] = {
    {-1, -1, -1, -1},       // unknown
    {1252, 10000, 437, 0},  // Western, Euro fonts
    {1, 1, 1, 2},           // Symbol font: the Symbol mode of CWideString::ToBytes
    {2, 2, 2, 2},           // ZapfDingbats font: the ZapfDingbats mode
    {1250, 10029, 852, 238},
    {1251, 10007, 866, 204},
    {1253, 10006, 737, 161},
    {1254, 10081, 857, 162},
    {1255, -1, 862, 177},
    {1256, -1, 864, 178},
    {1257, 10029, 775, 186},
    {1252, 10079, 850, 0},
    {1250, -1, 852, 238},
    {1251, 10007, 866, 238},
    {932, 10001, 932, 128},  // Japanese
    {936, -1, 936, 134},     // Simplified Chinese
    {950, -1, 950, 136},     // Traditional Chinese
    {949, -1, 949, 129},     // Korean
    {1361, -1, 1361, 130},
    {874, -1, 874, 222},
    {1258, -1, 1258, 163},
};

namespace {

// Negative or too-large indexes give null instead of reading outside the table.
const ScriptRow* Script(int index) {
  return index >= 0 && index < kScriptCount ? &gScriptTable[index] : nullptr;
}

}  // namespace

bool CFontStyle::IsEqual(const CFontStyle& other) const {
  // Names compare by their wide-character contents, and Id is left out, so the same font recorded
  // under two ids compares equal.
  return WStrCmp(PdfName.GetString(), other.PdfName.GetString()) == 0 &&
         WStrCmp(FaceName.GetString(), other.FaceName.GetString()) == 0 && Kind == other.Kind &&
         Flags == other.Flags && WidthUnit == other.WidthUnit && Metric2 == other.Metric2 &&
         Metric3 == other.Metric3 && Metric4 == other.Metric4 && ScriptIndex == other.ScriptIndex &&
         TopInset == other.TopInset && BottomInset == other.BottomInset;
}

int CFontStyle::GetScriptCodePage(int defaultCodePage) const {
  const ScriptRow* row = Script(ScriptIndex);
  // For example, ScriptIndex 8 gives 1255, while index 0 or 21 gives defaultCodePage.
  return row != nullptr && row->ansiCodePage != -1 ? row->ansiCodePage : defaultCodePage;
}

int CFontStyle::GetScriptCharset(int defaultCharset) const {
  const ScriptRow* row = Script(ScriptIndex);
  // Row 1 holds charset 0, a real value rather than -1, so it returns 0, not the default.
  return row != nullptr && row->charset != -1 ? row->charset : defaultCharset;
}
