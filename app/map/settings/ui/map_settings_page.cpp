/*
 * Builds the map's settings page: the constructor hands the engine capabilities notifier to the
 * base page and loads the stored preferences, and buildSections turns both into switch rows. Each
 * row is bound to one preference object, so a toggle goes straight to that preference and the page
 * holds no state itself.
 */
#include "map/settings/ui/map_settings_page.h"

#include <QLayout>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "map/settings/ui/settings_row_group.h"
#include "map/settings/ui/settings_switch_row.h"
#include "map/state/map_preferences.h"

namespace orvane::map {

MapSettingsPage::MapSettingsPage(QWidget* parent) : common::SettingsPage({&map::mapEngineCapabilities()}, parent) {
  setObjectName(QStringLiteral("mapSettingsPage"));
  map::loadMapPreferences();
}

QString MapSettingsPage::pageTitle() const {
  return common::qStr(l10n::cards::Messages(*common::appLocalizationsOf(this)).textMap());
}

void MapSettingsPage::buildSections(QWidget* column) {
  const l10n::viviz::Messages texts(*common::appMessagesOf(column));
  // A copy taken once per build: rotation and tilt rows get their enabled flag from it, so a later
  // engine change shows only when the sections are built again.
  const map::MapEngineCapabilities capabilities = map::mapEngineCapabilities().value();
  map::MapPreferences& preferences = map::mapPreferences();
  std::vector<QWidget*> rows{
      new SettingsSwitchRow(true, common::qStr(texts.mapsetZoomControls()), preferences.quickZoomButtons, column),
      new SettingsSwitchRow(true, common::qStr(texts.mapsetScaleControls()), preferences.scaleBar, column),
      new SettingsSwitchRow(capabilities.supportsRotation, common::qStr(texts.mapsetRotate()), preferences.rotateGesture, column),
      new SettingsSwitchRow(capabilities.supportsTilt, common::qStr(texts.mapsetTilt()), preferences.tiltGesture, column),
      new SettingsSwitchRow(true, common::qStr(texts.mapsetLongPressDrag()), preferences.longPressDragMarker, column),
  };
  // The rows start as children of the column and pass to the group here; the group in turn gets
  // its parent from the column's layout, which must already exist.
  column->layout()->addWidget(new SettingsRowGroup(std::move(rows)));
}

}  // namespace orvane::map
