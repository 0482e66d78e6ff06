#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "astronomy/engine/apsis_search.h"
#include "astronomy/engine/eclipse_search.h"
#include "astronomy/engine/moon_sky_state.h"
#include "planning/live_moon/core/lunar_disc_orientation.h"
#include "planning/live_moon/core/topocentric_libration.h"

namespace orvane::planning {

// A principal phase: the target elongation (0, 90, 180 or 270 degrees) and
// when the Moon reaches it, milliseconds since the Unix epoch.
struct LiveMoonPhaseEntry {
  double targetDegrees = 0;
  std::int64_t time = 0;
};

// The Moon for one instant and one observer. Times are milliseconds since the
// Unix epoch (UTC); the apsides and the eclipse keep the engine's times.
struct LiveMoonSnapshot {
  std::int64_t time = 0;
  double latitude = 0;
  double longitude = 0;
  astro::MoonSkyState skyState{};
  double phaseAngle = 0;  // [0, 360), 0 at full Moon
  double litFraction = 0;
  double ageDays = 0;
  double apparentDiameter = 0;
  TopocentricLibration libration;
  LunarDiscOrientation orientation;
  std::string constellationSymbol;
  std::string constellationName;
  std::int64_t moonrise = 0;
  std::int64_t transit = 0;
  std::int64_t moonset = 0;
  std::array<LiveMoonPhaseEntry, 4> nextPhases{};
  std::array<astro::ApsisInfo, 2> apsides;
  astro::LunarEclipseInfo nextEclipse;
  double brightLimbForDrawing = 0;
};

// The phase search from start over 40 days; the entry's time is start itself
// when the search finds nothing.
LiveMoonPhaseEntry nextPrincipalPhase(std::int64_t start, double targetDegrees);

// Everything the live Moon shows for the instant. With previous (an animation
// frame) the rise, transit, set, phases, apsides and eclipse are copied from
// it and the age follows the elongation alone. Engine search failures propagate.
LiveMoonSnapshot buildLiveMoonSnapshot(std::int64_t time, double latitude, double longitude, double height = 0,
                                       const LiveMoonSnapshot* previous = nullptr);

}  // namespace orvane::planning
