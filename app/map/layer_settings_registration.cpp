#include "map/layer_settings_registration.h"

#include <utility>

#include "map/state/home_map_layer_flags.h"
#include "map/state/map_popup_overlay.h"
#include "map/surface/windy_layer_choices.h"
#include "user_data/items/ports.h"
#include "user_data/plans/ports.h"

namespace orvane::map {

void registerLayerSettingsPorts() {
  user_data::SettingsSnapshotReloadPort reloads = user_data::settingsSnapshotReloadPort.filled()
                                                      ? user_data::settingsSnapshotReloadPort.get()
                                                      : user_data::SettingsSnapshotReloadPort{};
  reloads.reloadHomeMapLayers = [] {
    restoreHomeMapLayerFlags();
    restoreWindyLayerChoices();
  };
  user_data::settingsSnapshotReloadPort.fill(std::move(reloads));

  // The other areas add theirs to what they find.
  user_data::HomePlanShellPort plans =
      user_data::homePlanShellPort.filled() ? user_data::homePlanShellPort.get() : user_data::HomePlanShellPort{};
  plans.dismissMapPopupOverlay = dismissMapPopupOverlay;
  user_data::homePlanShellPort.fill(std::move(plans));
}

}  // namespace orvane::map
