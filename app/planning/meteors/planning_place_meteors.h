#pragma once

#include <optional>
#include <string>
#include <vector>

#include "astronomy/engine/horizon.h"
#include "base/local_vector.h"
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

// A streak of the frame: its path from the start away from the radiant as far
// as it has been drawn (unit vectors east, north, up), its magnitude, and its
// age against the time it takes to draw and the time it stays (seconds).
struct PlacedMeteorStreak {
  std::vector<base::LocalVector> path;
  double magnitude = 0;
  double age = 0;
  double duration = 0;
  double lifetime = 0;
};

// What a frame gives back: whether the sky must repaint, the streaks (none
// without a shower), and the simulation's time scale, meteors shown in
// accumulation and whether their number was capped.
struct PlacedMeteorFrame {
  bool repaint = false;
  std::vector<PlacedMeteorStreak> streaks;
  double timeScale = 1;
  int accumulatedShown = 0;
  bool accumulationCapped = false;
};

// One frame of the meteor simulation at the planning place and time, under
// the place's sky brightness and in the display zone; without a planning
// place there is no shower, since there is no sky to fill.
PlacedMeteorFrame planningPlaceMeteorFrame(MeteorPlayback playback, bool accumulate,
                                           std::optional<double> accumulationHours,
                                           const std::optional<std::string>& showerCode, const ViewCone& cone,
                                           double openSky, double elapsedSeconds);

}  // namespace orvane::planning
