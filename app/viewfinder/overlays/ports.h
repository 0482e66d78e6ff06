#pragma once

#include <functional>
#include <vector>

#include "common/state/core/port_registry.h"
#include "viewfinder/overlays/core/meteor_radiant_labels.h"

namespace orvane::viewfinder {

class OverlayPreferences;

// Where the overlay preferences are stored: the encoding of the AR and
// compass overlay sets belongs to the viewfinder's overlay settings. Without
// it a change holds for this run only.
struct OverlayPrefsStorePort {
  std::function<void(const OverlayPreferences& preferences)> persistOverlayPrefs{};
};
inline common::Port<OverlayPrefsStorePort> overlayPrefsStorePort{"viewfinder/overlays/OverlayPrefsStorePort",
                                                                 common::PortNeed::optional};

// The meteor showers the overlay marks and their names, which belong to the
// meteor feature. Without it no radiant is drawn and a name shows as its code.
struct OverlaysMeteorShowersPort {
  // The showers of `mode` with their radiants for the viewfinder's place and
  // planning time.
  std::function<std::vector<MeteorRadiant>(MeteorOverlayMode mode)> viewfinderMeteorShowers{};
  // The shower-name tables of every language.
  std::function<const MeteorShowerNameTables&()> meteorShowerNames{};
};
inline common::Port<OverlaysMeteorShowersPort> overlaysMeteorShowersPort{"viewfinder/overlays/OverlaysMeteorShowersPort",
                                                                         common::PortNeed::optional};

}  // namespace orvane::viewfinder
