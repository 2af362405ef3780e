// The Zones page of the preference sheet (dialog 153): the default zone type and orientation, and
// per zone type (the "Settings For" choice) its border colour and settings: the layout of text
// zones, the resolution and colour depth of graphic zones. Reset restores the shown type's
// defaults.
#pragma once

#include "platform/mfc/PropertyPage.h"
#include "ui/ColorSwatchButton.h"
#include "ui/PreferenceValues.h"

// The settings types of "Settings For".
constexpr int kSettingsText = 0;
constexpr int kSettingsTable = 1;
constexpr int kSettingsGraphic = 2;

class CZonesPage : public CPropertyPage {
 public:
  static constexpr unsigned kTemplateId = 153;

  explicit CZonesPage(const PreferenceValues& values);

  int textLayout;
  int defaultZone;
  int defaultOrient;
  int saveZones;
  int resSetting;
  int customRes;
  int colorDepth;
  int textColor;
  int tableColor;
  int graphicColor;

  // Cancel: the reset of the shown type, as the Reset button does.
  void OnReset() override { ResetShownType(); }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(CDataExchange& dx) override;
  bool OnCommand(unsigned id, unsigned notification) override;

 private:
  int& ColorOf(int settingsType);
  void OnSettingsTypeChanged();
  void OnChooseColor();
  void ResetShownType();
  void ShowControlsForType();
  void EnableCustomResolution();
  void CorrectCustomResolution();

  int settingsType_ = kSettingsText;
  int previousType_ = kSettingsText;
  CColorSwatchButton swatch_;
};
