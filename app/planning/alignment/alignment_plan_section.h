#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/geo/geo_point.h"
#include "planning/alignment/alignment_state.h"

namespace orvane::planning {

// The finder's state as a plan keeps it in its "ephemeris" section:
// "ephemerisName" "Alignment", "ephemerisMode" 19, the body code
// "alignmentTarget", "alignmentPosition", "alignmentMaxElevation", "starName"
// with a sky object, and the whole state under "vivizAlignment".
nlohmann::ordered_json alignmentPlanKeys(const AlignmentState& state);

// What reading a plan's alignment needs besides the section.
struct PlanAlignmentContext {
  double bearingDeg = 0;  // the plan's aim, for the direction of an old plan's event
  std::optional<common::GeoPoint> scene;
  std::optional<common::GeoPoint> camera;
  std::function<std::optional<user_data::Track>(const std::string& id)> trackById;
};

// Reads a plan's ephemeris section into the finder's state, replacing its
// choices and clearing its results; false, leaving the state as it was, when
// the section carries no alignment. Plans written before "vivizAlignment"
// give their event from "alignmentTarget" and the direction from the camera
// to the target.
bool readPlanAlignment(AlignmentState& state, const nlohmann::json& ephemeris, const PlanAlignmentContext& context);

// The sky object a legacy "starName" names when it needs no catalogue: the
// Milky Way core ("milky way core", "galactic center") and the planets by
// name, any case; none otherwise.
std::optional<SkyObjectEntry> fixedSkyObjectNamed(const std::string& name);

}  // namespace orvane::planning
