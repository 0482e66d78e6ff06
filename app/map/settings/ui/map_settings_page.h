#pragma once

#include <QString>

#include "common/widgets/settings/settings_page.h"

namespace orvane::map {

// The settings page of the map's interaction switches ("Map"): one
// SettingsRowGroup of SettingsSwitchRows for quick zoom controls, scale
// controls, rotate gesture (enabled only with an engine that rotates), tilt
// gesture (only with an engine that tilts) and long press to move a marker.
// Rows are named by their preference keys.
class MapSettingsPage : public common::SettingsPage {
 public:
  explicit MapSettingsPage(QWidget* parent = nullptr);

 protected:
  QString pageTitle() const override;
  void buildSections(QWidget* column) override;
};

}  // namespace orvane::map
