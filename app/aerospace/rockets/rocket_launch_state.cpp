#include "aerospace/rockets/rocket_launch_state.h"

#include "map/state/rocket_launch_view.h"

namespace orvane::aerospace {

platform::ValueNotifier<std::optional<SelectedRocketLaunch>>& selectedRocketLaunch() {
  static auto* selection = [] {
    auto* made = new platform::ValueNotifier<std::optional<SelectedRocketLaunch>>(std::nullopt);
    // The map and the planning pages only ask whether a launch is shown.
    static const platform::ListenerHandle kShown =
        made->addListener([made] { map::rocketLaunchShown().setValue(made->value().has_value()); });
    return made;
  }();
  return *selection;
}

platform::ValueNotifier<std::string>& rocketTrajectorySource() {
  static auto* source = new platform::ValueNotifier<std::string>("auto");
  return *source;
}

}  // namespace orvane::aerospace
