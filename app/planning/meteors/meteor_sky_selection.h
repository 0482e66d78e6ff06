#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/state/core/port_registry.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The shower the viewfinder's sky shows, which belongs to the viewfinder.
// Without it no shower can be selected for the sky.
struct MeteorsSkyShowerPort {
  std::function<std::optional<std::string>()> selectedShower{};
  std::function<void(std::optional<std::string> code)> selectShower{};
};
inline common::Port<MeteorsSkyShowerPort> meteorsSkyShowerPort{"planning/meteors/MeteorsSkyShowerPort",
                                                               common::PortNeed::optional};

// The rest of the sky selection, one per process: the selected shower's
// year and whether the workspace shows the meteor panel.
struct MeteorSkySelection {
  platform::ValueNotifier<std::optional<int>> selectedYear{std::nullopt};
  platform::ValueNotifier<bool> panelOpen{false};
};
MeteorSkySelection& meteorSkySelection();

// Whether the workspace that shows a selected shower in its sky (the
// ephemeris page) has started in this run; it stays set once it has.
bool meteorSkyWorkspacePresent();

// The selected shower's code, when the viewfinder gives one.
std::optional<std::string> selectedMeteorShowerCode();

// Closing the workspace's meteor panel: no shower, no year, panel closed.
void clearMeteorSkySelection();

}  // namespace orvane::planning
