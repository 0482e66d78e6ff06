#pragma once

#include <optional>
#include <string>
#include <vector>

#include "astronomy/engine/horizon.h"
#include "common/sky/core/meteor_streak_frame.h"
#include "planning/meteors/core/meteor_frame_driver.h"
#include "planning/meteors/core/meteor_shower.h"

namespace orvane::planning {

// The meteor showers in the sky of the planning place and time, as the sky
// overlays show them.

// A shower's radiant in that sky (degrees).
struct PlacedShowerRadiant {
  std::string code;
  astro::AltAz position;
};

// The shower of the code in the shower table; none for none or an unknown code.
const MeteorShowerRecord* meteorShowerWithCode(const std::optional<std::string>& code);

// The radiants of the showers active then, of every shower of the table, or
// of the shower of the code (none when unknown); none without a planning
// place.
std::vector<PlacedShowerRadiant> activeShowerRadiants();
std::vector<PlacedShowerRadiant> allShowerRadiants();
std::vector<PlacedShowerRadiant> showerRadiantsOf(const std::optional<std::string>& code);

// One frame of the meteor simulation at the planning place and time, under
// the place's sky brightness and in the display zone; without a planning
// place there is no shower, since there is no sky to fill.
common::MeteorStreakFrame planningPlaceMeteorFrame(MeteorPlayback playback, bool accumulate,
                                                   std::optional<double> accumulationHours,
                                                   const std::optional<std::string>& showerCode, const ViewCone& cone,
                                                   double openSky, double elapsedSeconds);

}  // namespace orvane::planning
