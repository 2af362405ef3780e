/*
 * Reads and writes a zone's typed keys through the annotation's integer values, casting back to
 * the key's value type on reads. The templates are defined here and explicitly instantiated below
 * for each value type. This lets other files call them with only the declarations.
 */
#include "model/ZoneKeys.h"

#include "model/PDFAnnot.h"

template <typename Value>
Value GetZoneKey(const CPDFAnnot& zone, ZoneKey<Value> key) {
  return static_cast<Value>(zone.GetIntValue(key.name));
}

template <typename Value>
void SetZoneKey(CPDFAnnot& zone, ZoneKey<Value> key, std::type_identity_t<Value> value) {
  zone.SetIntValue(key.name, value);
}

// One pair per type a key's value has.
template std::int32_t GetZoneKey(const CPDFAnnot&, ZoneKey<std::int32_t>);
template ZoneTypeCode GetZoneKey(const CPDFAnnot&, ZoneKey<ZoneTypeCode>);
template TextLayoutCode GetZoneKey(const CPDFAnnot&, ZoneKey<TextLayoutCode>);
template ResolutionCode GetZoneKey(const CPDFAnnot&, ZoneKey<ResolutionCode>);
template ColorDepthCode GetZoneKey(const CPDFAnnot&, ZoneKey<ColorDepthCode>);
template void SetZoneKey(CPDFAnnot&, ZoneKey<std::int32_t>, std::int32_t);
template void SetZoneKey(CPDFAnnot&, ZoneKey<ZoneTypeCode>, ZoneTypeCode);
template void SetZoneKey(CPDFAnnot&, ZoneKey<TextLayoutCode>, TextLayoutCode);
template void SetZoneKey(CPDFAnnot&, ZoneKey<ResolutionCode>, ResolutionCode);
template void SetZoneKey(CPDFAnnot&, ZoneKey<ColorDepthCode>, ColorDepthCode);
