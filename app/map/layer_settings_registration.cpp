/*
 * Adds a callback to the settings reload port that restores the home map's layer flags and the
 * windy layer choices.
 */
#include "map/layer_settings_registration.h"

#include <utility>

#include "map/state/home_map_layer_flags.h"
#include "map/surface/windy_layer_choices.h"
#include "user_data/items/ports.h"

namespace orvane::map {

void registerLayerSettingsPorts() {
  // Starts from what the port already holds, so callbacks set by others are kept in the fill()
  // below.
  user_data::SettingsSnapshotReloadPort reloads = user_data::settingsSnapshotReloadPort.filled()
                                                      ? user_data::settingsSnapshotReloadPort.get()
                                                      : user_data::SettingsSnapshotReloadPort{};
  reloads.reloadHomeMapLayers = [] {
    restoreHomeMapLayerFlags();
    restoreWindyLayerChoices();
  };
  user_data::settingsSnapshotReloadPort.fill(std::move(reloads));
}

}  // namespace orvane::map
