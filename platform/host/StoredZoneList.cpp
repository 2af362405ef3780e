/*
 * Reads the zone records a plug-in stored under a page's QRNPrivAnnots dictionary into StoredZone
 * values, and turns one into a line of words. Each key of that dictionary names a product, and its
 * value is an array. An element counts only when its Subtype equals that name plus "Zone" and its
 * Rect has four entries. Every engine access runs inside EngineCall with kErrMissingObject, and
 * the lambdas hold only engine calls and plain stores.
 */
#include "platform/host/StoredZoneList.h"

#include <mupdf/pdf.h>

#include <cstdio>
#include <cstring>

#include "model/ZoneKeys.h"
#include "platform/host/EngineCall.h"
#include "platform/host/HostDocument.h"
#include "platform/host/PointsText.h"

namespace {

std::int32_t IntKey(fz_context* ctx, pdf_obj* zone, const char* key) {
  pdf_obj* value = pdf_dict_gets(ctx, zone, key);
  // pdf_dict_gets gives null for a missing key and pdf_is_int rejects it, so absent and
  // non-integer keys both read -1.
  return pdf_is_int(ctx, value) ? pdf_to_int(ctx, value) : -1;
}

// Reads the zone into the caller's record (engine calls only: the engine may leave by a long jump).
bool ReadZone(fz_context* ctx, pdf_obj* zone, const char* subtype, StoredZone& out) {
  pdf_obj* rect = pdf_dict_gets(ctx, zone, "Rect");
  // pdf_to_name gives an empty string for a missing or non-name Subtype, which never equals a
  // subtype ending in "Zone".
  if (std::strcmp(pdf_to_name(ctx, pdf_dict_gets(ctx, zone, "Subtype")), subtype) != 0 ||
      pdf_array_len(ctx, rect) != 4) {
    return false;
  }
  out.id = IntKey(ctx, zone, kKeyID.name);
  out.type = IntKey(ctx, zone, kKeyZoneType.name);
  out.layout = IntKey(ctx, zone, kKeyTextLayout.name);
  out.vertical = IntKey(ctx, zone, kKeyVertical.name);
  out.resolution = IntKey(ctx, zone, kKeyResolution.name);
  out.customRes = IntKey(ctx, zone, kKeyCustomRes.name);
  out.colorDepth = IntKey(ctx, zone, kKeyColorDepth.name);
  out.continuous = IntKey(ctx, zone, kKeyContinuousZones.name);
  // A non-numeric Rect entry reads 0 through pdf_array_get_real.
  out.left = pdf_array_get_real(ctx, rect, 0);
  out.bottom = pdf_array_get_real(ctx, rect, 1);
  out.right = pdf_array_get_real(ctx, rect, 2);
  out.top = pdf_array_get_real(ctx, rect, 3);
  return true;
}

std::string Word(std::int32_t value, std::initializer_list<const char*> words) {
  // The value indexes the list. For example, 2 with {"text", "table", "graphic"} gives "graphic",
  // while -1 or 3 give "-1" or "3".
  if (value >= 0 && static_cast<std::size_t>(value) < words.size()) return words.begin()[value];
  return std::to_string(value);
}

std::string Resolution(const StoredZone& zone) {
  // A custom resolution prints its stored number, such as customRes 150 giving "150dpi".
  if (zone.resolution == RES_CUSTOM) return std::to_string(zone.customRes) + "dpi";
  return Word(zone.resolution, {"zoom", "100dpi", "200dpi", "300dpi"});
}

}  // namespace

std::vector<StoredZone> ReadStoredZones(HostDocument& doc, std::int32_t page) {
  // A page outside the document is refused before any engine access.
  if (page < 0 || page >= doc.PageCount()) Host::Raise(kErrBadArgument);
  fz_context* ctx = doc.Context();
  std::vector<StoredZone> zones;
  // Declared outside the lambdas so that values set inside them reach the loops that follow.
  pdf_obj* stored = nullptr;
  int products = 0;
  pdf_obj* pageDict = doc.PageObject(page);
  EngineCall(ctx, kErrMissingObject, [&] {
    stored = pdf_dict_gets(ctx, pageDict, "QRNPrivAnnots");
    products = pdf_dict_len(ctx, stored);
  });
  for (int p = 0; p < products; ++p) {
    pdf_obj* array = nullptr;
    int count = 0;
    // snprintf keeps the product name plus "Zone" within 255 characters and a terminator.
    char subtype[256] = {};
    EngineCall(ctx, kErrMissingObject, [&] {
      std::snprintf(subtype, sizeof subtype, "%sZone",
                    pdf_to_name(ctx, pdf_dict_get_key(ctx, stored, p)));
      array = pdf_dict_get_val(ctx, stored, p);
      count = pdf_array_len(ctx, array);
    });
    for (int z = 0; z < count; ++z) {
      // A fresh zeroed record for each element. page is set here because ReadZone does not know
      // it.
      StoredZone zone{};
      zone.page = page;
      bool isZone = false;
      EngineCall(ctx, kErrMissingObject,
                 [&] { isZone = ReadZone(ctx, pdf_array_get(ctx, array, z), subtype, zone); });
      // Elements that fail the subtype or Rect test are skipped without a report.
      if (isZone) zones.push_back(zone);
    }
  }
  return zones;
}

std::string DescribeZone(const StoredZone& zone) {
  std::string line =
      "zone " + std::to_string(zone.id) + " " + Word(zone.type, {"text", "table", "graphic"}) +
      " " + Word(zone.layout, {"flow", "preserve"}) + " " +
      Word(zone.vertical, {"horizontal", "vertical"}) + " " +
      BoxText(zone.left, zone.bottom, zone.right, zone.top) + " " + Resolution(zone) + " " +
      Word(zone.colorDepth, {"1bit", "4bit", "8bit", "24bit"});
  // Only exactly 1 adds "continued"; 0, -1 or any other value adds nothing.
  if (zone.continuous == 1) line += " continued";
  return line;
}
