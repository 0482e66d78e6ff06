#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "common/state/core/port_registry.h"
#include "planning/skyglow/core/skyglow_dome.h"

namespace orvane::planning {

// The skyglow dome of a place (degrees), built from the night-lights imagery
// and the terrain around it; `force` bypasses the dome cache. Optional: while
// it is empty no dome can be loaded, and the views that show one draw the sky
// without light pollution.
struct SkyglowDomeLoaderPort {
  std::function<QCoro::Task<SkyglowDome>(double latitude, double longitude, bool force)> loadSkyglowDome{};
};
inline common::Port<SkyglowDomeLoaderPort> skyglowDomeLoaderPort{"planning/skyglow/SkyglowDomeLoaderPort",
                                                                 common::PortNeed::optional};

// Starts the lookup of the artificial sky brightness of a place (degrees);
// the answer arrives through the sky brightness that SkyglowLayerState
// follows. Optional: while it is empty the skyglow card does not ask.
struct SkyglowBrightnessRequestPort {
  std::function<void(double latitude, double longitude)> requestBrightness{};
};
inline common::Port<SkyglowBrightnessRequestPort> skyglowBrightnessRequestPort{
    "planning/skyglow/SkyglowBrightnessRequestPort", common::PortNeed::optional};

}  // namespace orvane::planning
