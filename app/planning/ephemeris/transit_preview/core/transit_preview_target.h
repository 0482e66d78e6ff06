#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/sky/core/sky_direction.h"
#include "planning/ephemeris/transit_preview/core/sky_target_kind.h"

namespace orvane::planning::ephemeris {

using common::SkyDirection;

// One chip of the preview pane: what the views can aim at. The id is "sun",
// "moon", "sundog", "rainbow" or "focus"; the icon is a Material icon name;
// the colour is 0xAARRGGBB, or none for the theme's accent. Sky targets stand
// for no aircraft.
struct TransitPreviewTarget {
  std::string id;
  std::string label;
  double azimuth = 0;
  double altitude = 0;
  std::string icon;
  std::optional<std::uint32_t> colour;
  std::set<std::string> aircraftIds;
};

// The aircraft the planner asked to focus.
struct AircraftFocus {
  std::string label;
  double azimuth = 0;
  double altitude = 0;
  std::set<std::string> aircraftIds;
};

// The great-circle angle between two directions, degrees.
double angularSeparation(double az1, double alt1, double az2, double alt2);

// The top of the 42° bow opposite the Sun, while the Sun stands above 0° and below 42°.
std::optional<TransitPreviewTarget> rainbowTarget(const SkyDirection& sun);

// The right sundog 22° beside the Sun (the left one when it is nearer to the
// focused aircraft), while the Sun stands above 0° and below 61°.
std::optional<TransitPreviewTarget> sundogTarget(const SkyDirection& sun, const std::optional<AircraftFocus>& focus);

// What the candidate list is built from: the allowed kinds, where the Sun and
// Moon stand now and their names in the current language, and the two body
// colours of the palette.
struct TransitTargetInputs {
  SkyTargetKinds allowed;
  SkyDirection sun;
  SkyDirection moon;
  std::string sunName;
  std::string moonName;
  std::uint32_t sunColour = 0xFFFFC107;
  std::uint32_t moonColour = 0xFFB0BEC5;
  std::optional<AircraftFocus> aircraftFocus;
};

// The candidates in the order sun, moon, sundog, rainbow; a body counts while
// above −0.5°.
std::vector<TransitPreviewTarget> buildTransitTargets(const TransitTargetInputs& inputs);

}  // namespace orvane::planning::ephemeris
