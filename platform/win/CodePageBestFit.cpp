/*
 * Holds a fixed table of best-fit bytes for UTF-16 units and looks one up by unit and code page.
 * Most entries apply to any code page. The bullet entries apply only to 437 and 850, so in 1252
 * U+2022 has no best fit.
 */
#include "platform/win/CodePageBestFit.h"

#include <iterator>

namespace {

struct BestFit {
  // The lookup treats 0 as a wildcard, so these entries match whatever code page is asked for.
  CodePage codePage;  // 0: every code page
  WCHAR unit;
  std::string_view bytes;
};

constexpr BestFit kBestFits[] = {
    // The DOS code pages show the bullet as the control picture at 0x07.
    {437, 0x2022, "\x07"},
    {850, 0x2022, "\x07"},
    // Dashes and the soft hyphen.
    {0, 0x00AD, "-"},
    {0, 0x2010, "-"},
    {0, 0x2011, "-"},
    {0, 0x2012, "-"},
    {0, 0x2013, "-"},
    {0, 0x2014, "-"},
    {0, 0x2015, "-"},
    {0, 0x2212, "-"},
    {0, 0xFE58, "-"},
    {0, 0xFE63, "-"},
    {0, 0xFF0D, "-"},
    // Typographic quotes.
    {0, 0x2018, "'"},
    {0, 0x2019, "'"},
    {0, 0x201A, "'"},
    {0, 0x201B, "'"},
    {0, 0x2032, "'"},
    {0, 0x2039, "<"},
    {0, 0x203A, ">"},
    {0, 0x201C, "\""},
    {0, 0x201D, "\""},
    {0, 0x201E, "\""},
    {0, 0x201F, "\""},
    {0, 0x2033, "\""},
    // Spaces.
    {0, 0x00A0, " "},
    {0, 0x2000, " "},
    {0, 0x2001, " "},
    {0, 0x2002, " "},
    {0, 0x2003, " "},
    {0, 0x2004, " "},
    {0, 0x2005, " "},
    {0, 0x2006, " "},
    {0, 0x2007, " "},
    {0, 0x2008, " "},
    {0, 0x2009, " "},
    {0, 0x200A, " "},
    {0, 0x202F, " "},
    {0, 0x205F, " "},
    {0, 0x3000, " "},
};

}  // namespace

// Scans the table in order and answers the first entry whose unit matches and whose code page is 0
// or the one asked for. U+2014 in 1252 answers "-", while a unit not in the table gives an empty
// view.
std::string_view BestFitBytes(CodePage codePage, WCHAR unit) {
  for (const BestFit& fit : kBestFits) {
    if (fit.unit == unit && (fit.codePage == 0 || fit.codePage == codePage)) return fit.bytes;
  }
  return {};
}
