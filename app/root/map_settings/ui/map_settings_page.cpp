#include "root/map_settings/ui/map_settings_page.h"

#include <QLayout>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "map/state/map_preferences.h"
#include "root/map_settings/ui/settings_row_group.h"
#include "root/map_settings/ui/settings_switch_row.h"
#include "root/widgets/root_controls.h"

namespace orvane::root {

MapSettingsPage::MapSettingsPage(QWidget* parent) : SettingsPage({&map::mapEngineCapabilities()}, parent) {
  setObjectName(QStringLiteral("mapSettingsPage"));
  map::loadMapPreferences();
}

QString MapSettingsPage::pageTitle() const {
  return qStr(l10n::cards::Messages(*common::appLocalizationsOf(this)).textMap());
}

void MapSettingsPage::buildSections(QWidget* column) {
  const l10n::viviz::Messages texts(*common::appMessagesOf(column));
  const map::MapEngineCapabilities capabilities = map::mapEngineCapabilities().value();
  map::MapPreferences& preferences = map::mapPreferences();
  std::vector<QWidget*> rows{
      new SettingsSwitchRow(true, qStr(texts.mapsetZoomControls()), preferences.quickZoomButtons, column),
      new SettingsSwitchRow(true, qStr(texts.mapsetScaleControls()), preferences.scaleBar, column),
      new SettingsSwitchRow(capabilities.supportsRotation, qStr(texts.mapsetRotate()), preferences.rotateGesture, column),
      new SettingsSwitchRow(capabilities.supportsTilt, qStr(texts.mapsetTilt()), preferences.tiltGesture, column),
      new SettingsSwitchRow(true, qStr(texts.mapsetLongPressDrag()), preferences.longPressDragMarker, column),
  };
  column->layout()->addWidget(new SettingsRowGroup(std::move(rows)));
}

}  // namespace orvane::root
