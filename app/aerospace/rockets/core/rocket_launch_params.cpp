/*
 * Reads the staff-set parameters of a launch from backend JSON and lays them over the launch
 * itself. parseRocketLaunchParams fills one record through small readers that leave a single
 * number absent when it breaks its rule, while a nested profile, curve or track is taken whole or
 * refused whole. The record then goes to launchParamsJson, which writes out its manual values, or
 * to applyServerLaunchOverrides, which changes a copy of the launch. The text signature of a
 * native ascent curve serves as its identity for both equality and hashing.
 */
#include "aerospace/rockets/core/rocket_launch_params.h"

#include <cmath>
#include <initializer_list>
#include <set>
#include <stdexcept>

#include "base/number_text.h"
#include "common/backend/core/backend_date.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;

// A JSON null counts as absent here. The pointer looks into the object, so it lasts only as long
// as the object does.
const json* memberOf(const json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return nullptr;
  return &*found;
}

// Takes a null pointer so that it can be chained straight onto memberOf. A number written as text
// is refused.
std::optional<double> finiteNumber(const json* value) {
  if (value == nullptr || !value->is_number()) return std::nullopt;
  const double number = value->get<double>();
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

std::optional<double> positive(const json& object, const char* key) {
  const auto number = finiteNumber(memberOf(object, key));
  if (!number || *number <= 0) return std::nullopt;
  return number;
}

// Only extra keys fail; a missing key passes, so callers check for required ones themselves.
bool onlyKeys(const json& object, std::initializer_list<const char*> allowed) {
  for (const auto& [key, value] : object.items()) {
    bool known = false;
    for (const char* name : allowed) known = known || key == name;
    if (!known) return false;
  }
  return true;
}

// A missing key is allowed, but a key that holds null is rejected, because this looks the key up
// without memberOf. An out-of-range number is still returned, so the caller must test the flag
// before using it. The flag is only ever set to true, which lets one flag cover several calls.
std::optional<double> withinRange(const json& object, const char* key, double min, double max, bool& rejected) {
  const auto found = object.find(key);
  if (found == object.end()) return std::nullopt;
  const auto number = finiteNumber(&*found);
  if (!number || *number < min || *number > max) rejected = true;
  return number;
}

// The keys are spelled as in legacyCurveBaseline, so the two maps can be compared key by key.
std::map<std::string, double> shapeParameters(const RocketLaunchParams& record) {
  std::map<std::string, double> shape;
  if (record.ascentMidS) shape["ascentMidS"] = *record.ascentMidS;
  if (record.ascentWidthS) shape["ascentWidthS"] = *record.ascentWidthS;
  if (record.climbKm) shape["climbKm"] = *record.climbKm;
  if (record.flightS) shape["flightS"] = *record.flightS;
  return shape;
}

}  // namespace

std::optional<double> readBoundedNumber(const json& object, const char* key, std::optional<double> min,
                                        std::optional<double> max) {
  const auto number = finiteNumber(memberOf(object, key));
  if (!number || (min && *number < *min) || (max && *number > *max)) return std::nullopt;
  return number;
}

// One bad row refuses the whole track. The first number of a row is held to ±90 and the second to
// ±180; rows may be longer than three numbers, and the extra ones are kept.
std::optional<TrackRows> parseParamsTrack(const json& value) {
  if (!value.is_array() || value.size() < 2) return std::nullopt;
  TrackRows rows;
  for (const json& row : value) {
    if (!row.is_array() || row.size() < 3) return std::nullopt;
    TrackRow numbers;
    for (const json& element : row) {
      const auto number = finiteNumber(&element);
      if (!number) return std::nullopt;
      numbers.push_back(*number);
    }
    if (std::fabs(numbers[0]) > 90 || std::fabs(numbers[1]) > 180) return std::nullopt;
    rows.push_back(std::move(numbers));
  }
  return rows;
}

// The apogee must lie more than 10 km above the perigee: with a perigee of 200, an apogee of 210
// fails and 211 passes.
bool flightSequenceIsValid(const FlightSequence& p) {
  return std::isfinite(p.perigeeKm) && std::isfinite(p.apogeeKm) && std::isfinite(p.cutoffS) && p.perigeeKm >= 150 &&
         p.apogeeKm > p.perigeeKm + 10 && p.apogeeKm <= 2000 && p.cutoffS >= 350 && p.cutoffS <= 1200;
}

std::optional<FlightSequence> parseFlightSequence(const json& value) {
  if (!value.is_object()) return std::nullopt;
  // A missing key falls back to null, which equals none of the expected values, so all three are
  // required. value() throws on anything but an object, hence the test before it.
  if (value.value("version", json()) != json(1) || value.value("kind", json()) != json("transfer_apogee_restart") ||
      value.value("reviewed", json()) != json(true))
    return std::nullopt;
  if (!onlyKeys(value, {"version", "kind", "reviewed", "perigeeKm", "apogeeKm", "cutoffS"})) return std::nullopt;
  // The const [] lookups below are undefined for a missing key, so presence has to be proved
  // first.
  for (const char* key : {"perigeeKm", "apogeeKm", "cutoffS"}) {
    const auto found = value.find(key);
    if (found == value.end() || !found->is_number()) return std::nullopt;
  }
  const FlightSequence profile{value["perigeeKm"].get<double>(), value["apogeeKm"].get<double>(),
                               value["cutoffS"].get<double>()};
  if (!flightSequenceIsValid(profile)) return std::nullopt;
  return profile;
}

// Writes exactly the keys and fixed values that parseFlightSequence demands; the two must change
// together.
nlohmann::ordered_json flightSequenceToJson(const FlightSequence& profile) {
  nlohmann::ordered_json out;
  out["version"] = 1;
  out["kind"] = "transfer_apogee_restart";
  out["reviewed"] = true;
  out["perigeeKm"] = profile.perigeeKm;
  out["apogeeKm"] = profile.apogeeKm;
  out["cutoffS"] = profile.cutoffS;
  return out;
}

std::optional<NativeAscent> parseNativeAscent(const json& value) {
  if (!value.is_object() || value.value("version", json()) != json(1)) return std::nullopt;
  if (!onlyKeys(value, {"version", "insertionTimeS", "flightTimeS", "padAltitudeKm", "legacyCurveBaseline"}))
    return std::nullopt;
  // Collects a failure from any of the three reads below; an absent member leaves it false, so an
  // object with only a version gives an empty curve.
  bool rejected = false;
  NativeAscent curve;
  curve.insertionTimeS = withinRange(value, "insertionTimeS", 350, 1200, rejected);
  curve.flightTimeS = withinRange(value, "flightTimeS", 350, 7200, rejected);
  curve.padAltitudeKm = withinRange(value, "padAltitudeKm", -1, 10, rejected);
  if (rejected) return std::nullopt;
  // Unlike the three numbers above, a null baseline is simply treated as absent.
  if (const json* baseline = memberOf(value, "legacyCurveBaseline")) {
    if (!baseline->is_object()) return std::nullopt;
    if (!onlyKeys(*baseline, {"ascentMidS", "ascentWidthS", "climbKm", "flightS"})) return std::nullopt;
    for (const auto& [key, number] : baseline->items()) {
      const auto finite = finiteNumber(&number);
      if (!finite || *finite <= 0) return std::nullopt;
      curve.legacyCurveBaseline[key] = *finite;
    }
  }
  return curve;
}

// Seven slots in fixed order, with "null" holding the place of an absent value so that the others
// don't shift; an empty curve gives "null" seven times. A field added to NativeAscent has to be
// added here too, or equality and the hash will ignore it.
std::string nativeAscentSignature(const NativeAscent& curve) {
  const auto text = [](const std::optional<double>& value) {
    return value ? base::shortestDoubleText(*value) : std::string("null");
  };
  const auto baseline = [&](const char* key) {
    const auto found = curve.legacyCurveBaseline.find(key);
    return found == curve.legacyCurveBaseline.end() ? std::string("null") : base::shortestDoubleText(found->second);
  };
  return text(curve.insertionTimeS) + "|" + text(curve.flightTimeS) + "|" + text(curve.padAltitudeKm) + "|" +
         baseline("ascentMidS") + "|" + baseline("ascentWidthS") + "|" + baseline("climbKm") + "|" +
         baseline("flightS");
}

// Compares the same text that std::hash uses, so equal curves also hash equally.
bool NativeAscent::operator==(const NativeAscent& other) const {
  return nativeAscentSignature(*this) == nativeAscentSignature(other);
}

bool nativeAscentBaselineMatches(const NativeAscent& curve, const RocketLaunchParams& record) {
  const auto shape = shapeParameters(record);
  // The loop walks only the record's values, so a surplus baseline key would go unnoticed without
  // this count. Two empty sets match.
  if (shape.size() != curve.legacyCurveBaseline.size()) return false;
  for (const auto& [key, value] : shape) {
    const auto found = curve.legacyCurveBaseline.find(key);
    // Written as a negated "less than" so that a NaN difference counts as a mismatch.
    if (found == curve.legacyCurveBaseline.end() || !(std::fabs(found->second - value) < 1e-9)) return false;
  }
  return true;
}

std::optional<RocketLaunchParams> parseRocketLaunchParams(const json& object) {
  if (!object.is_object()) return std::nullopt;
  RocketLaunchParams record;
  const auto lat = readBoundedNumber(object, "padLat", -90, 90);
  const auto lng = readBoundedNumber(object, "padLng", -180, 180);
  // The pad position is taken as a pair; one valid coordinate alone is dropped.
  if (lat && lng) {
    record.padLat = lat;
    record.padLng = lng;
  }
  // Wraps into [0, 360): -90 becomes 270 and 725 becomes 5. The outer fmod brings a sum of 360 or
  // more back into range.
  if (const auto az = finiteNumber(memberOf(object, "az"))) record.az = std::fmod(std::fmod(*az, 360) + 360, 360);
  if (const json* net = memberOf(object, "net")) record.net = common::parseBackendDate(*net);
  if (const json* model = memberOf(object, "trajectoryModel")) {
    // A model that is not text is marked rather than left absent, since an absent model follows
    // the native curve below.
    record.trajectoryModel = model->is_string() ? model->get<std::string>() : std::string("unsupported");
  }
  if (const json* native = memberOf(object, "nativeAscent")) {
    record.nativeAscent = parseNativeAscent(*native);
    const bool modelFollowsCurve =
        !record.trajectoryModel || *record.trajectoryModel == "auto" || *record.trajectoryModel == "native";
    // A curve that was sent but refused must not look like one that was never sent. A model naming
    // something else is kept, so trajectoryModel has to be read before this.
    if (!record.nativeAscent && modelFollowsCurve) record.trajectoryModel = "unsupported";
  }
  if (const json* updated = memberOf(object, "updatedAt"); updated != nullptr && updated->is_string()) {
    record.revision = updated->get<std::string>();
  }
  record.sepS = positive(object, "sepS");
  record.inc = readBoundedNumber(object, "inc", 0, 180);
  record.insertionKm = positive(object, "insertionKm");
  record.ascentMidS = positive(object, "ascentMidS");
  record.ascentWidthS = positive(object, "ascentWidthS");
  record.climbKm = positive(object, "climbKm");
  record.flightS = positive(object, "flightS");
  if (const json* sequence = memberOf(object, "flightSequence")) {
    // Remembers that a profile was sent even if parsing refuses it; launchParamsJson reports that
    // case as "unsupported".
    record.flightSequencePresent = true;
    record.flightSequence = parseFlightSequence(*sequence);
  }
  record.boosterApogeeKm = positive(object, "boosterApogeeKm");
  record.boosterApogeeS = positive(object, "boosterApogeeS");
  record.boosterLandS = positive(object, "boosterLandS");
  // Zero and negative distances are kept here, unlike the other booster values.
  record.boosterDownrangeKm = finiteNumber(memberOf(object, "boosterDownrangeKm"));
  if (const json* track = memberOf(object, "track")) record.track = parseParamsTrack(*track);
  if (const json* track = memberOf(object, "boosterTrack")) record.boosterTrack = parseParamsTrack(*track);
  return record;
}

nlohmann::ordered_json launchParamsJson(const RocketLaunchParams& record) {
  // Starts as an object so that a record without values gives {} and not null.
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  if (record.revision) out["revision"] = *record.revision;
  if (record.flightSequence) {
    out["flightSequence"] = flightSequenceToJson(*record.flightSequence);
  } else if (record.flightSequencePresent) {
    out["flightSequence"] = "unsupported";
  }
  // The array order is the output order. The pointers refer to the record's own fields, so nothing
  // is copied.
  const std::pair<const char*, const std::optional<double>*> numbers[] = {
      {"padLat", &record.padLat},
      {"padLng", &record.padLng},
      {"sepS", &record.sepS},
      {"az", &record.az},
      {"inc", &record.inc},
      {"insertionKm", &record.insertionKm},
      {"ascentMidS", &record.ascentMidS},
      {"ascentWidthS", &record.ascentWidthS},
      {"climbKm", &record.climbKm},
      {"flightS", &record.flightS},
      {"boosterApogeeKm", &record.boosterApogeeKm},
      {"boosterApogeeS", &record.boosterApogeeS},
      {"boosterLandS", &record.boosterLandS},
      {"boosterDownrangeKm", &record.boosterDownrangeKm},
  };
  for (const auto& [key, value] : numbers) {
    if (*value) out[key] = **value;
  }
  return out;
}

RocketLaunch applyServerLaunchOverrides(const RocketLaunch& launch, const RocketLaunchParams* record) {
  // padLng needs no test of its own here, because it is applied only together with padLat.
  if (record == nullptr || (!record->net && !record->padLat && !record->sepS)) return launch;
  RocketLaunch copy = launch;
  if (record->net) {
    copy.net = record->net;
    copy.netPrecision = "Minute";
    if (launch.net) {
      try {
        // Measured from the untouched launch, since copy.net already holds the new time. A launch
        // moved from 12:00 to 12:45 has its window moved by the same 45 minutes. If moving the end
        // throws, the start has already moved, so the handler restores both.
        const base::Duration shift = record->net->difference(*launch.net);
        if (copy.windowStart) copy.windowStart = copy.windowStart->add(shift);
        if (copy.windowEnd) copy.windowEnd = copy.windowEnd->add(shift);
      } catch (const std::out_of_range&) {
        // A shift beyond the calendar's range leaves the window where it was.
        copy.windowStart = launch.windowStart;
        copy.windowEnd = launch.windowEnd;
      }
    }
  }
  if (record->padLat && record->padLng) {
    copy.padLatitude = record->padLat;
    copy.padLongitude = record->padLng;
  }
  if (record->sepS) copy.stageSeparationOverrideS = record->sepS;
  return copy;
}

}  // namespace orvane::aerospace
