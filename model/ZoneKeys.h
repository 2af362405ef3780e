// The keys of a zone's dictionary, each spelled once as it is stored in documents, with the type
// its integer value reads as; the codes those values take; and reading and writing a zone's keys by
// those types.
#pragma once

#include <cstdint>
#include <type_traits>

class CPDFAnnot;

// The codes have an integer underlying type: a stored zone may hold any value (an absent key reads
// -1), and such a value reads back unchanged.
enum ZoneTypeCode : std::int32_t { ZONE_TEXT = 0, ZONE_TABLE = 1, ZONE_GRAPHIC = 2 };
enum TextLayoutCode : std::int32_t { LAYOUT_FLOW = 0, LAYOUT_PRESERVE = 1 };
enum ResolutionCode : std::int32_t {
  RES_ZOOM = 0,
  RES_100 = 1,
  RES_200 = 2,
  RES_300 = 3,
  RES_CUSTOM = 4
};
enum ColorDepthCode : std::int32_t { DEPTH_1 = 0, DEPTH_4 = 1, DEPTH_8 = 2, DEPTH_24 = 3 };

// Text, table or graphic: an object of the zone subtype with another type is no zone.
constexpr bool IsZoneType(std::int32_t value) {
  return value >= ZONE_TEXT && value <= ZONE_GRAPHIC;
}

// A key by its stored name and the type of its value.
template <typename Value>
struct ZoneKey {
  const char* name;
};

inline constexpr ZoneKey<ZoneTypeCode> kKeyZoneType{"ZoneType"};
inline constexpr ZoneKey<TextLayoutCode> kKeyTextLayout{"TextLayout"};
inline constexpr ZoneKey<std::int32_t> kKeyVertical{"Vertical"};  // above 0: vertical writing
inline constexpr ZoneKey<std::int32_t> kKeyUsePreferences{"UsePreferences"};
inline constexpr ZoneKey<ResolutionCode> kKeyResolution{"Resolution"};
inline constexpr ZoneKey<std::int32_t> kKeyCustomRes{"CustomRes"};  // dots per inch
inline constexpr ZoneKey<ColorDepthCode> kKeyColorDepth{"ColorDepth"};
inline constexpr ZoneKey<std::int32_t> kKeyContinuousZones{"ContinuousZones"};
inline constexpr ZoneKey<std::int32_t> kKeyID{"ID"};

// -1 when the zone lacks the key; kErrCosNotNumber when its value is no number.
template <typename Value>
Value GetZoneKey(const CPDFAnnot& zone, ZoneKey<Value> key);
// Through CPDFAnnot::SetIntValue, so the zone is told before and after the change.
template <typename Value>
void SetZoneKey(CPDFAnnot& zone, ZoneKey<Value> key, std::type_identity_t<Value> value);
