#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "map/painters/ports.h"
#include "planning/comets_meteors/core/comet_entry.h"

namespace orvane::planning {

// The comets of the camera sky overlay: where a comet of the list stands,
// the comet selected for the sky views, and the comet list.

// The comet's marker (short name, direction and geocentric distance) for the
// observer at `time`; none when it has no elements.
std::optional<map::CometMarker> cometMarkerAt(const CometEntry& comet, const base::DateTime& time, double latitude,
                                              double longitude);

// The marker of the comet selected for the sky views; none while no comet is
// selected (or the selection flag is off) or it has no elements.
std::optional<map::CometMarker> selectedCometMarker(const base::DateTime& time, double latitude, double longitude);

// Fetches the comet list for `magnitudeLimit` and calls back on the UI loop:
// with each comet (its current magnitude and its marker as time goes on), or
// with the reason when neither the network nor the cache give a list.
void fetchSkyOverlayComets(double magnitudeLimit, std::function<void(std::vector<map::ListedComet>)> onList,
                           std::function<void(const std::string& error)> onError);

}  // namespace orvane::planning
