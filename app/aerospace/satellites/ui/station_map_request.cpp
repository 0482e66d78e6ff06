/*
 * Turns the arguments of the station map route into JSON and back, and gives the current planning
 * instant in UTC. Writing and reading a prediction walk the same table of named members, so the
 * two directions agree on its number fields. Reading checks that a value is there and has the
 * right type before using it, and reports a bad argument as std::invalid_argument. The element set
 * travels as its name and two lines and is parsed again on arrival.
 */
#include "aerospace/satellites/ui/station_map_request.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "aerospace/satellites/core/tle_text.h"
#include "common/context/planning_context.h"
#include "common/net/network_time.h"

namespace orvane::aerospace {
namespace {

// The number members of a prediction by their names.
constexpr std::pair<const char*, double StationTransitPrediction::*> kPredictionNumbers[] = {
    {"observerLat", &StationTransitPrediction::observerLat},
    {"observerLng", &StationTransitPrediction::observerLng},
    {"bodyAzimuthDeg", &StationTransitPrediction::bodyAzimuthDeg},
    {"bodyAltitudeDeg", &StationTransitPrediction::bodyAltitudeDeg},
    {"satelliteElevationDeg", &StationTransitPrediction::satelliteElevationDeg},
    {"rangeKm", &StationTransitPrediction::rangeKm},
    {"separationDeg", &StationTransitPrediction::separationDeg},
    {"bodyRadiusDeg", &StationTransitPrediction::bodyRadiusDeg},
    {"centreLineDistanceKm", &StationTransitPrediction::centreLineDistanceKm},
    {"halfWidthKm", &StationTransitPrediction::halfWidthKm},
    {"outsideKm", &StationTransitPrediction::outsideKm},
    {"durationS", &StationTransitPrediction::durationS},
    {"relativeRateDegPerS", &StationTransitPrediction::relativeRateDegPerS},
    {"angularSizeArcsec", &StationTransitPrediction::angularSizeArcsec},
    {"sunAltitudeDeg", &StationTransitPrediction::sunAltitudeDeg},
    {"moonIlluminationPercent", &StationTransitPrediction::moonIlluminationPercent},
    {"motionAngleDeg", &StationTransitPrediction::motionAngleDeg},
};

// The doubles go through kPredictionNumbers. A double added to the struct needs a row there, or it
// is dropped from the JSON without an error.
nlohmann::json predictionToJson(const StationTransitPrediction& prediction) {
  nlohmann::json json{{"name", prediction.name},
                      {"target", std::string(transitTargetLabel(prediction.target))},
                      {"timeMillis", prediction.time.millisecondsSinceEpoch()},
                      {"sunlit", prediction.sunlit}};
  // A value that could not be worked out (not a number) travels as null.
  for (const auto& [key, member] : kPredictionNumbers) {
    const double value = prediction.*member;
    json[key] = std::isnan(value) ? nlohmann::json() : nlohmann::json(value);
  }
  return json;
}

// The first key that is missing or of the wrong type ends the read with an exception, so no
// half-filled prediction gets out. A number may be null but not absent.
StationTransitPrediction predictionFromJson(const nlohmann::json& json) {
  // Throws whenever it is called, and the reads below depend on that: operator[] on a const JSON
  // object must not be given a missing key.
  const auto fail = [](const std::string& what) {
    throw std::invalid_argument("station map request: prediction " + what);
  };
  if (!json.is_object()) fail("is no object");
  StationTransitPrediction prediction;
  if (!json.contains("name") || !json["name"].is_string()) fail("without \"name\"");
  prediction.name = json["name"].get<std::string>();
  bool known = false;
  if (json.contains("target") && json["target"].is_string()) {
    // Finds the target by trying the enumerators in turn. This needs them to run from 0 without
    // gaps and neptune to be the last; a target placed after it would be written but not read
    // back.
    for (int i = 0; i <= static_cast<int>(TransitTarget::neptune) && !known; ++i) {
      const auto target = static_cast<TransitTarget>(i);
      known = transitTargetLabel(target) == json["target"].get<std::string>();
      if (known) prediction.target = target;
    }
  }
  if (!known) fail("without a known \"target\"");
  // Rejects 1000.5 and also 1000.0, which the JSON library holds as a floating-point value.
  if (!json.contains("timeMillis") || !json["timeMillis"].is_number_integer()) fail("without \"timeMillis\"");
  prediction.time = base::DateTime::fromMillisecondsSinceEpoch(json["timeMillis"].get<std::int64_t>(), true);
  if (!json.contains("sunlit") || !json["sunlit"].is_boolean()) fail("without \"sunlit\"");
  prediction.sunlit = json["sunlit"].get<bool>();
  for (const auto& [key, member] : kPredictionNumbers) {
    if (!json.contains(key)) fail(std::string("without \"") + key + "\"");
    const nlohmann::json& value = json[key];
    if (!value.is_null() && !value.is_number()) fail(std::string("\"") + key + "\" is no number");
    // Undoes the null from predictionToJson. NaN keeps "not worked out" apart from 0, which would
    // pass for a real angle or distance.
    prediction.*member = value.is_null() ? std::numeric_limits<double>::quiet_NaN() : value.get<double>();
  }
  return prediction;
}

}  // namespace

nlohmann::json stationMapRequestToJson(const StationMapRequest& request) {
  nlohmann::json json{
      {"elementSet",
       {{"name", request.elementSet.name}, {"line1", request.elementSet.line1}, {"line2", request.elementSet.line2}}},
      {"stationName", request.stationName},
      {"timeMillis", request.time.millisecondsSinceEpoch()},
      {"observerLatitude", request.observerLatitude},
      {"observerLongitude", request.observerLongitude},
      {"corridorHalfLengthKm", request.corridorHalfLengthKm}};
  // For the live view the key is left out, not written as null, since the reader takes its
  // presence to mean a transit view.
  if (request.prediction) json["prediction"] = predictionToJson(*request.prediction);
  return json;
}

StationMapRequest stationMapRequestFromJson(const nlohmann::json& arguments) {
  // Returns a reference into arguments. The first call already throws for a non-object, which also
  // covers the direct contains() call near the end.
  const auto member = [&](const char* key) -> const nlohmann::json& {
    if (!arguments.is_object() || !arguments.contains(key)) {
      throw std::invalid_argument(std::string("station map request: missing \"") + key + "\"");
    }
    return arguments.at(key);
  };
  const auto number = [&](const char* key) {
    const nlohmann::json& value = member(key);
    if (!value.is_number()) throw std::invalid_argument(std::string("station map request: \"") + key + "\" is no number");
    return value.get<double>();
  };
  const nlohmann::json& set = member("elementSet");
  const auto line = [&](const char* key) {
    if (!set.is_object() || !set.contains(key) || !set.at(key).is_string()) {
      throw std::invalid_argument(std::string("station map request: element set without \"") + key + "\"");
    }
    return set.at(key).get<std::string>();
  };
  StationMapRequest request;
  try {
    request.elementSet = parseTle(line("name") + "\n" + line("line1") + "\n" + line("line2"));
  } catch (const TleFormatError& error) {
    // Both kinds of parse failure become std::invalid_argument with the parser's text appended, so
    // the caller handles them like a missing key.
    throw std::invalid_argument(std::string("station map request: element set not read: ") + error.what());
  } catch (const std::out_of_range& error) {
    throw std::invalid_argument(std::string("station map request: element set not read: ") + error.what());
  }
  if (!member("stationName").is_string()) throw std::invalid_argument("station map request: \"stationName\" is no text");
  request.stationName = member("stationName").get<std::string>();
  if (!member("timeMillis").is_number_integer()) {
    throw std::invalid_argument("station map request: \"timeMillis\" is no whole number");
  }
  request.time = base::DateTime::fromMillisecondsSinceEpoch(member("timeMillis").get<std::int64_t>(), true);
  request.observerLatitude = number("observerLatitude");
  request.observerLongitude = number("observerLongitude");
  request.corridorHalfLengthKm = number("corridorHalfLengthKm");
  // An absent key leaves the optional empty, which is the live view. A key holding null is not the
  // same: it throws, being no object.
  if (arguments.contains("prediction")) request.prediction = predictionFromJson(arguments.at("prediction"));
  return request;
}

// A pinned time wins over the running clock; toUtc() makes both branches answer in UTC.
base::DateTime planningInstantUtc() {
  const auto& pinned = common::PlanningContext::instance().clock().pinnedTime();
  return pinned ? pinned->toUtc() : common::syncedNowUtc();
}

}  // namespace orvane::aerospace
