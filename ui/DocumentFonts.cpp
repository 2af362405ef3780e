/*
 * Builds the document's font list through the host. BeginFontList opens a list, the host calls
 * AddDocumentFont once for each font on the pages, and EndFontList hands the collected entries
 * back.
 */
#include "ui/DocumentFonts.h"

#include <string>

#include "filters/FontList.h"
#include "filters/FontNames.h"
#include "platform/hostapi/Base.h"
#include "platform/hostapi/PDModel.h"

FontListEntry* EnumDocumentFonts(DocHandle doc) {
  BeginFontList();
  const std::int32_t count = CallHost<pdmodel::PageCount>(doc);
  // Pages are 0-based, so 0 to count - 1 covers every page.
  CallHost<pdmodel::EnumFontsOfPages>(doc, 0, count - 1, &AddDocumentFont, nullptr);
  return EndFontList();
}

HostBool AddDocumentFont(FontHandle font, void* /*clientData*/) {
  FontMetrics metrics{};
  CallHost<pdmodel::FontMetricsOf>(font, &metrics, static_cast<std::int32_t>(sizeof metrics));
  const bool trueType = CallHost<pdmodel::FontSubtype>(font) == AtomOf("TrueType");
  char name[kListedFontNameSize] = {};
  CallHost<pdmodel::FontName>(font, name, static_cast<std::int32_t>(sizeof name));
  // The suffix is stripped first, and IsStandardFontName judges the stripped name.
  const std::string listed = StripFontNameSuffix(name);
  AddFontListEntry(listed.c_str(), (metrics.flags & kFontFixedPitch) != 0,
                   (metrics.flags & kFontSerif) != 0, (metrics.flags & kFontSymbolic) != 0,
                   trueType, IsStandardFontName(listed));
  return true;
}
