/*
 * Builds a zone's label from words in the resource string table.
 */
#include "plugin/zones/ZoneLabel.h"

#include "platform/mfc/Dialog.h"
#include "platform/win/ResourceModule.h"
#include "plugin/zones/ZoneAnnot.h"

namespace {

constexpr unsigned kTypeWords[] = {32860, 32861, 32862};  // "Text", "Table", "Graphic"
constexpr unsigned kFlowWord = 32880;
constexpr unsigned kPreserveWord = 32881;
constexpr unsigned kVerticalWord = 32883;

std::string Word(unsigned id) {
  char text[256] = "";
  LoadResourceString(DialogResources(), id, text, sizeof text);
  return text;
}

}  // namespace

std::string ComposeZoneLabel(std::int32_t type, std::int32_t layout, std::int32_t vertical,
                             std::int32_t continuous) {
  if (!IsZoneType(type)) return {};
  // IsZoneType is checked first because type indexes kTypeWords.
  std::string label = " " + Word(kTypeWords[type]);
  if (type == ZONE_TEXT) {
    label += " - ";
    // Any other layout leaves the label as " Text - " with nothing after the dash.
    if (layout == LAYOUT_FLOW) label += Word(kFlowWord);
    if (layout == LAYOUT_PRESERVE) label += Word(kPreserveWord);
  }
  if (vertical != 0 && type != ZONE_GRAPHIC) label += " (" + Word(kVerticalWord) + ")";
  // Only exactly 1 marks continuation, and this word is not taken from the string table.
  if (continuous == 1) label += " - continued";
  return label + " ";
}
