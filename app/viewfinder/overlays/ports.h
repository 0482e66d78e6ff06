#pragma once

#include <functional>

#include "common/state/core/port_registry.h"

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

}  // namespace orvane::viewfinder
