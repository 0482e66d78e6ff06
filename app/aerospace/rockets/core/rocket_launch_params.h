#pragma once

#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "aerospace/rockets/core/rocket_launch.h"
#include "aerospace/rockets/core/rocket_track_rows.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// The orbit insertion profile of a transfer-orbit mission: cutoff into a
// transfer orbit, restart at its apogee.
struct FlightSequence {
  double perigeeKm = 0;
  double apogeeKm = 0;
  double cutoffS = 0;  // seconds after liftoff
  bool operator==(const FlightSequence&) const = default;
};

// A native ascent curve with the shape parameters it was made from.
struct NativeAscent {
  std::optional<double> insertionTimeS{};
  std::optional<double> flightTimeS{};
  std::optional<double> padAltitudeKm{};
  // Keys among "ascentMidS", "ascentWidthS", "climbKm", "flightS".
  std::map<std::string, double> legacyCurveBaseline{};
  // Equal when their signatures are equal.
  bool operator==(const NativeAscent& other) const;
};

// Staff-set trajectory parameters of one launch (backend class
// RocketLaunchParams). Every field is optional.
struct RocketLaunchParams {
  std::optional<base::DateTime> net{};
  std::optional<double> padLat{};  // with padLng, or both absent
  std::optional<double> padLng{};
  std::optional<double> sepS{};
  std::optional<double> az{};  // [0, 360)
  std::optional<double> inc{};
  std::optional<double> insertionKm{};
  std::optional<double> ascentMidS{};
  std::optional<double> ascentWidthS{};
  std::optional<double> climbKm{};
  std::optional<double> flightS{};
  std::optional<FlightSequence> flightSequence{};
  std::optional<std::string> trajectoryModel{};
  std::optional<NativeAscent> nativeAscent{};
  bool flightSequencePresent = false;
  std::optional<double> boosterApogeeKm{};
  std::optional<double> boosterApogeeS{};
  std::optional<double> boosterLandS{};
  std::optional<double> boosterDownrangeKm{};
  std::optional<TrackRows> track{};
  std::optional<TrackRows> boosterTrack{};
  std::optional<std::string> revision{};  // "updatedAt"
  bool operator==(const RocketLaunchParams&) const = default;
};

// A record from a backend object; none when the value is no JSON object.
// Values that break their rule are left absent; nothing is raised.
std::optional<RocketLaunchParams> parseRocketLaunchParams(const nlohmann::json& json);
// The rows of a "track" or "boosterTrack" value, or none.
std::optional<TrackRows> parseParamsTrack(const nlohmann::json& value);
// The member as a finite number within the optional bounds, else none.
std::optional<double> readBoundedNumber(const nlohmann::json& object, const char* key,
                                        std::optional<double> min = std::nullopt,
                                        std::optional<double> max = std::nullopt);

std::optional<FlightSequence> parseFlightSequence(const nlohmann::json& value);
bool flightSequenceIsValid(const FlightSequence& profile);
nlohmann::ordered_json flightSequenceToJson(const FlightSequence& profile);

std::optional<NativeAscent> parseNativeAscent(const nlohmann::json& value);
std::string nativeAscentSignature(const NativeAscent& curve);
// The record's present shape parameters equal the curve's baseline (1e-9).
bool nativeAscentBaselineMatches(const NativeAscent& curve, const RocketLaunchParams& record);

// The record's manual values, in a fixed key order.
nlohmann::ordered_json launchParamsJson(const RocketLaunchParams& record);

// The launch with the record's time, pad and separation overrides; the
// launch unchanged when the record holds none of net, padLat and sepS.
RocketLaunch applyServerLaunchOverrides(const RocketLaunch& launch, const RocketLaunchParams* record);

}  // namespace orvane::aerospace

template <>
struct std::hash<orvane::aerospace::NativeAscent> {
  std::size_t operator()(const orvane::aerospace::NativeAscent& curve) const {
    return std::hash<std::string>()(orvane::aerospace::nativeAscentSignature(curve));
  }
};
