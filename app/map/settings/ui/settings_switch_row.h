#pragma once

#include <QAbstractButton>
#include <QString>

#include "map/state/map_preferences.h"
#include "platform/core/listener_handle.h"

namespace orvane::common::inline widgets {
class CompactSwitch;
}  // namespace orvane::common::widgets

namespace orvane::map {

class SettingsRowText;

// A row of one home-map setting: its SettingsRowText taking the free width
// and a switch at the end, rebuilt whenever the setting changes. Enabled, the
// switch shows the setting, toggling it sets the setting (setMapPreference)
// and a tap anywhere on the row sets the opposite value. Not enabled, the
// switch shows off and neither it nor the row reacts. Named by the
// setting's preference key.
class SettingsSwitchRow : public QAbstractButton {
 public:
  SettingsSwitchRow(bool enabled, QString title, map::MapPreference& setting, QWidget* parent = nullptr);

  bool isRowEnabled() const { return enabled_; }
  bool isOnShown() const;
  common::CompactSwitch* switchView() const { return switch_; }
  SettingsRowText* text() const { return text_; }

 protected:
  // The row draws nothing itself: the group's card is its background.
  void paintEvent(QPaintEvent*) override {}

 private:
  void sync();

  bool enabled_;
  map::MapPreference& setting_;
  SettingsRowText* text_ = nullptr;
  common::CompactSwitch* switch_ = nullptr;
  platform::ListenerHandle listener_;
};

}  // namespace orvane::map
