#pragma once

#include <QAbstractButton>
#include <QString>
#include <vector>

#include "map/surface/map_preferences.h"
#include "platform/core/listener_handle.h"
#include "root/settings/ui/settings_page.h"

class QLabel;

namespace orvane::common::inline widgets {
class CompactSwitch;
}  // namespace orvane::common::widgets

namespace orvane::root {

// A map switch's row: the label and a switch that follow the preference.
// Enabled, the switch and a tap on the row change it (setMapPreference);
// disabled, the label is dimmed, the switch shows off and nothing reacts.
// `divider` draws a thin line above the row.
class MapSettingRow : public QAbstractButton {
 public:
  MapSettingRow(QString label, map::MapPreference& preference, bool enabled, bool divider, QWidget* parent = nullptr);

  bool isOnShown() const;
  bool isRowEnabled() const { return enabled_; }
  common::CompactSwitch* switchView() const { return switch_; }
  QLabel* label() const { return label_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void sync();

  map::MapPreference& preference_;
  bool enabled_;
  bool divider_;
  QLabel* label_ = nullptr;
  common::CompactSwitch* switch_ = nullptr;
  platform::ListenerHandle listener_;
};

// The settings page of the map's interaction switches ("Map"): one card of
// quick zoom controls, scale bar, rotate gesture (only with an engine that
// rotates), tilt gesture (only with an engine that tilts) and long press to
// move a marker. Rows are named by their preference keys.
class MapSettingsPage : public SettingsPage {
 public:
  explicit MapSettingsPage(QWidget* parent = nullptr);

 protected:
  QString pageTitle() const override;
  void buildSections(QWidget* column) override;
};

}  // namespace orvane::root
