/*
 * Stores an alignment search in a plan's ephemeris JSON and restores it. alignmentPlanKeys writes
 * a detailed object under "vivizAlignment" and a coarser form in flat keys beside it.
 * readPlanAlignment prefers the detailed values, falls back to flat keys, the plan's context or
 * fixed defaults, and last derives the event and the dates body if they are still unset. The small
 * readers return nothing for a missing or wrongly typed value, so such a field falls back alone
 * instead of failing the whole read. The codes in alignmentTargetCode and eventOfTargetCode must
 * stay in step.
 */
#include "planning/alignment/alignment_plan_section.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "base/text_trim.h"
#include "base/unicode_text.h"
#include "common/geo/geodesy.h"
#include "platform/core/log.h"

namespace orvane::planning {
namespace {

// The mode of the old alignment finder that plans still name.
constexpr int kAlignmentEphemerisMode = 19;

// Accepts JSON integers as well as floats, so 6 and 6.0 both read as 6; text such as "6" gives
// nothing, and so does a number that is not finite.
std::optional<double> numberAt(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) return std::nullopt;
  const double value = found->get<double>();
  return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<std::int64_t> integerAt(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  const auto found = object.find(key);
  if (found == object.end()) return std::nullopt;
  if (found->is_number_integer()) return found->get<std::int64_t>();
  // A whole number may be stored as a float: 19.0 reads as 19, while 19.5 gives nothing instead of
  // being rounded.
  if (found->is_number_float() && std::isfinite(found->get<double>()) &&
      found->get<double>() == std::floor(found->get<double>())) {
    return static_cast<std::int64_t>(found->get<double>());
  }
  return std::nullopt;
}

std::optional<std::string> textAt(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::optional<common::GeoPoint> pointAt(const nlohmann::json& object, const char* latKey, const char* lngKey) {
  const std::optional<double> lat = numberAt(object, latKey);
  const std::optional<double> lng = numberAt(object, lngKey);
  // Half a point counts as none, so a caller's fallback replaces both coordinates and a stored
  // latitude is not paired with another place's longitude.
  if (!lat || !lng) return std::nullopt;
  return common::GeoPoint{*lat, *lng};
}

std::optional<AlignMode> alignModeFromName(std::string_view name) {
  for (AlignMode mode : kAlignModes) {
    // The match is exact, including case, against the same names that alignmentPlanKeys writes.
    if (alignModeInfo(mode).name == name) return mode;
  }
  return std::nullopt;
}

// The body code of "alignmentTarget": the event's body (a rocket's track 4,
// any other track 5), else the dates target's.
int alignmentTargetCode(const AlignmentState& state) {
  // The event decides before the dates target: a moon event with a sun dates target gives 1.
  if (state.event) {
    switch (alignEventInfo(*state.event).target) {
      case AlignmentTarget::sun: return 0;
      case AlignmentTarget::moon: return 1;
      case AlignmentTarget::sky: return 2;
      case AlignmentTarget::track: return state.track && state.track->kind == user_data::TrackKind::rocket ? 4 : 5;
    }
  }
  // Without an event, the sun gives 0, the moon 1 and any other body 2; with neither set the code
  // is 0, the same as for the sun.
  if (state.datesTarget == AlignDatesBody::sun) return 0;
  if (state.datesTarget == AlignDatesBody::moon) return 1;
  return state.datesTarget ? 2 : 0;
}

// The code does not tell rising from setting, so the caller supplies that: code 1 becomes moonrise
// or moonset. Codes 4 and 5 give the track event whatever `rising` says, and an unknown code such
// as 3 is read as the sun.
AlignEvent eventOfTargetCode(std::int64_t code, bool rising) {
  switch (code) {
    case 1: return rising ? AlignEvent::moonrise : AlignEvent::moonset;
    case 2: return rising ? AlignEvent::skyRise : AlignEvent::skySet;
    case 4:
    case 5: return AlignEvent::track;
    default: return rising ? AlignEvent::sunrise : AlignEvent::sunset;
  }
}

}  // namespace

nlohmann::ordered_json alignmentPlanKeys(const AlignmentState& state) {
  nlohmann::ordered_json finder = nlohmann::ordered_json::object();
  finder["mode"] = std::string(alignModeInfo(state.mode).name);
  if (state.event) finder["event"] = std::string(alignEventInfo(*state.event).name);
  if (state.datesTarget) finder["datesTarget"] = std::string(alignDatesBodyInfo(*state.datesTarget).name);
  if (state.targetName) finder["targetName"] = *state.targetName;
  if (state.targetPoint) {
    finder["targetLatW"] = state.targetPoint->latitude;
    finder["targetLngW"] = state.targetPoint->longitude;
  }
  if (state.cameraLabel) finder["cameraLabel"] = *state.cameraLabel;
  if (state.cameraPoint) {
    finder["cameraLatW"] = state.cameraPoint->latitude;
    finder["cameraLngW"] = state.cameraPoint->longitude;
  }
  if (state.skyObject) finder["skyObject"] = state.skyObject->toJson();
  // A track without an id could not be looked up again on reading, so no key is written for it.
  if (state.track && !state.track->id.empty()) finder["trackId"] = state.track->id;
  if (state.targetLandmarkId) finder["targetLandmarkId"] = *state.targetLandmarkId;
  finder["position"] = state.position;
  finder["maxElevation"] = state.maxElevation;
  finder["azWindowDeg"] = state.azWindowDeg;
  finder["elWindowDeg"] = state.elWindowDeg;
  if (state.searchDate) finder["searchDate"] = state.searchDate->millisecondsSinceEpoch();

  nlohmann::ordered_json keys = nlohmann::ordered_json::object();
  keys["ephemerisName"] = "Alignment";
  keys["ephemerisMode"] = kAlignmentEphemerisMode;
  keys["alignmentTarget"] = alignmentTargetCode(state);
  // Position and maximum elevation are written in both places; readPlanAlignment takes these flat
  // copies when the nested ones are missing.
  keys["alignmentPosition"] = state.position;
  keys["alignmentMaxElevation"] = state.maxElevation;
  if (state.skyObject) keys["starName"] = state.skyObject->name;
  keys["vivizAlignment"] = std::move(finder);
  return keys;
}

bool readPlanAlignment(AlignmentState& state, const nlohmann::json& ephemeris, const PlanAlignmentContext& context) {
  if (!ephemeris.is_object()) return false;
  const bool named = textAt(ephemeris, "ephemerisName") == "Alignment";
  const bool oldMode = integerAt(ephemeris, "ephemerisMode") == kAlignmentEphemerisMode;
  const auto found = ephemeris.find("vivizAlignment");
  const bool hasFinder = found != ephemeris.end() && found->is_object();
  // One of the four signs is enough, and a bare alignmentTarget key counts whatever its value.
  // Returning here leaves the state untouched; past this point fields are overwritten even when
  // their keys are missing.
  if (!named && !oldMode && !ephemeris.contains("alignmentTarget") && !hasFinder) return false;
  // With an empty object in place of a missing one, the lookups below find nothing and take their
  // fallbacks.
  const nlohmann::json finder = hasFinder ? *found : nlohmann::json::object();

  state.mode = alignModeFromName(textAt(finder, "mode").value_or("")).value_or(AlignMode::byDate);
  const std::optional<std::string> eventName = textAt(finder, "event");
  state.event = eventName ? alignEventFromName(*eventName) : std::nullopt;
  const std::optional<std::string> datesName = textAt(finder, "datesTarget");
  state.datesTarget = datesName ? alignDatesBodyFromName(*datesName) : std::nullopt;
  state.targetName = textAt(finder, "targetName");
  state.cameraLabel = textAt(finder, "cameraLabel");
  state.targetLandmarkId = textAt(finder, "targetLandmarkId");
  state.targetPoint = pointAt(finder, "targetLatW", "targetLngW");
  if (!state.targetPoint) state.targetPoint = context.scene;
  state.cameraPoint = pointAt(finder, "cameraLatW", "cameraLngW");
  if (!state.cameraPoint) state.cameraPoint = context.camera;
  // With no nested position and an alignmentPosition of 0.25 the result is 0.25; with neither it
  // is 0.
  state.position = numberAt(finder, "position").value_or(numberAt(ephemeris, "alignmentPosition").value_or(0.0));
  state.maxElevation =
      numberAt(finder, "maxElevation").value_or(numberAt(ephemeris, "alignmentMaxElevation").value_or(6.0));
  state.azWindowDeg = numberAt(finder, "azWindowDeg").value_or(0.5);
  state.elWindowDeg = numberAt(finder, "elWindowDeg").value_or(1.0);
  const std::optional<std::int64_t> searchDate = integerAt(finder, "searchDate");
  state.searchDate = searchDate ? std::optional(base::DateTime::fromMillisecondsSinceEpoch(*searchDate, false))
                                : std::nullopt;
  // These describe a search made with the previous state, not the one just read.
  state.searchDateLabel.reset();
  state.resultCount.reset();

  // Cleared first, so that a missing id or a context without a lookup function leaves no track
  // from the previous state.
  state.track.reset();
  if (const std::optional<std::string> trackId = textAt(finder, "trackId");
      trackId && !trackId->empty() && context.trackById) {
    state.track = context.trackById(*trackId);
  }

  state.skyObject.reset();
  if (const auto object = finder.find("skyObject"); object != finder.end() && object->is_object()) {
    try {
      state.skyObject = SkyObjectEntry::fromJson(*object);
    } catch (const map::SkyObjectEntryError& error) {
      // The rest of the plan still loads without the sky object. starName is not tried in this
      // case, because it is read only when no nested object is present.
      platform::logLine(std::string("[alignment] plan sky object ignored: ") + error.what());
    }
  } else if (const std::optional<std::string> starName = textAt(ephemeris, "starName")) {
    state.skyObject = fixedSkyObjectNamed(*starName);
  }

  // A bearing below 180 degrees points east, where bodies rise: code 1 with a bearing of 95 gives
  // moonrise, 265 gives moonset, and exactly 180 counts as setting. The context's bearing is used
  // when either point is unset.
  if (!state.event) {
    const std::int64_t code = integerAt(ephemeris, "alignmentTarget").value_or(0);
    const double bearing = state.cameraPoint && state.targetPoint
                               ? common::bearingBetween(*state.cameraPoint, *state.targetPoint)
                               : context.bearingDeg;
    state.event = eventOfTargetCode(code, bearing < 180);
  }
  // Runs last because it needs the event, which is set by now, and the sky object. A sky event
  // without an object gives stars, and a track event leaves the dates target unset.
  if (!state.datesTarget) {
    const AlignmentTarget body = alignEventInfo(*state.event).target;
    if (body == AlignmentTarget::sky && !state.skyObject) {
      state.datesTarget = AlignDatesBody::stars;
    } else if (body != AlignmentTarget::track) {
      state.datesTarget =
          derivedDatesBody(state.event, state.skyObject ? std::optional(state.skyObject->kind) : std::nullopt);
    }
  }
  return true;
}

std::optional<SkyObjectEntry> fixedSkyObjectNamed(const std::string& name) {
  // Case and surrounding spaces do not matter: " venus " becomes the key "venus" and returns the
  // planet with the name "Venus".
  const std::string key = base::lowerCaseText(base::trimmedText(name));
  if (key.empty()) return std::nullopt;
  if (key == "milky way core" || key == "galactic center") {
    return SkyObjectEntry{.kind = AlignmentSkyObjectKind::milkyWayCenter, .name = "Milky Way Core"};
  }
  static constexpr std::array<std::string_view, 8> kPlanets{"Mercury", "Venus",  "Mars",    "Jupiter",
                                                            "Saturn",  "Uranus", "Neptune", "Pluto"};
  for (std::string_view planet : kPlanets) {
    if (base::lowerCaseText(planet) == key) {
      return SkyObjectEntry{.kind = AlignmentSkyObjectKind::planet, .name = std::string(planet)};
    }
  }
  // Other names give nothing. A plan with alignmentTarget 2, starName "Sirius" and no nested
  // object so ends up with no sky object, and its dates target falls to stars.
  return std::nullopt;
}

}  // namespace orvane::planning
