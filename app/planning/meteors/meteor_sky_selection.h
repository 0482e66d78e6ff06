#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/state/core/port_registry.h"
#include "planning/meteors/core/meteor_shower.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning {

// The shower the viewfinder's sky shows, which belongs to the viewfinder.
// Without it no shower can be selected for the sky.
// It also lends the sky's meteor simulation switches (accumulate, and the
// span in hours, none meaning all night) and, where the application has one,
// the action that aims the shared camera at an altitude and azimuth.
struct MeteorsSkyShowerPort {
  std::function<std::optional<std::string>()> selectedShower{};
  std::function<void(std::optional<std::string> code)> selectShower{};
  platform::ValueNotifier<bool>* accumulate = nullptr;
  platform::ValueNotifier<std::optional<double>>* accumulationHours = nullptr;
  std::function<void(double altitude, double azimuth)> aimCameraAt{};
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

// The built-in shower of that code, none without one.
const MeteorShowerRecord* selectedMeteorShower();

// Closing the workspace's meteor panel: no shower, no year, panel closed.
void clearMeteorSkySelection();

}  // namespace orvane::planning
