// "Zone Properties" (dialog 102): one zone's type, vertical text, layout, resolution and colour
// depth, or the preference values; where the zone lies on the page in percent and, for graphic
// zones, the size it would render to. Runs modally inside the host's modal state.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/hostapi/HostTypes.h"
#include "ui/ContextHelpDlg.h"
#include "ui/HostModalWindow.h"
#include "ui/ZoneProperties.h"

struct ZonePropertiesInput {
  ZoneProperties zone;  // the zone's own keys
  ZoneProperties
      preferences;     // the preference values (layout, resolution, custom dpi, colour depth)
  FixedRect zoneRect;  // the zone's rectangle in points
  FixedRect cropBox;   // the shown page's crop box
  std::int32_t pixelsPerInch;  // device pixels of one inch at the view's zoom
};

// 100 x value / edge, the zone's position as a percentage of the crop box's right or top
// coordinate; nothing for an edge at 0.
std::optional<double> PercentOfEdge(Fixed value, Fixed edge);

// A custom resolution as typed (its first 10 characters, read with saturation): empty or not a
// number gives the view's pixels per inch; the rest is kept within 12 .. 1200.
int CorrectCustomResolution(std::string_view typed, int pixelsPerInch);

struct ZoneImageSize {
  std::int64_t width, height;  // pixels
  std::int64_t kilobytes;  // of the rows padded to 32 pixels, rounded up; 0 without a colour depth
};
// The picture a graphic zone of that size in inches renders to at dpi with the colour depth (0-3,
// anything else none), computed in 64 bits (saturating) so large zones at high resolutions fit.
ZoneImageSize EstimateZoneImage(std::int64_t dpi, double widthInches, double heightInches,
                                int colorDepth);

class CZonePropertiesDlg : public CContextHelpDlg {
 public:
  static constexpr unsigned kTemplateId = 102;

  CZonePropertiesDlg(const ZonePropertiesInput& input, WindowHandle parent);

  // The modal run, after which the host's modal state is over: kIdDialogOk on OK, -1 when the
  // window could not be made.
  std::intptr_t RunModal();
  // The run failed because the host made no window object or could not go modal.
  bool HostWindowFailed() const { return hostWindowFailed_; }
  // The values taken on OK; when no zone type was chosen the zone's own type stays.
  ZoneProperties Chosen() const;

 protected:
  int OnCreate() override;
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  bool OnCommand(unsigned id, unsigned notification) override;

 private:
  void TakeSettingsFrom(const ZoneProperties& source);
  void ShowPercentages();
  void UpdateControls();
  void ShowControlsByType();
  void UpdateSizeEstimate();
  void OnUsePreferences();

  ZonePropertiesInput input_;
  ZoneProperties values_;
  double widthInches_;
  double heightInches_;
  std::optional<HostModalWindow> hostWindow_;
  bool hostWindowFailed_ = false;
};
