#pragma once

#include <optional>
#include <string>
#include <vector>

#include "aerospace/rockets/core/rocket_launch.h"
#include "aerospace/rockets/core/rocket_track_rows.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// Where an ascent track comes from, and so how far it can be trusted.
enum class TrajConfidence { imported, mission, manual, server, provisional, numerical, category };

// One point of an ascent track as seen from the observer.
struct AscentTrackSample {
  double downrangeKm = 0;  // great-circle distance from the pad
  double altitudeKm = 0;
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees
  double timeS = 0;      // seconds after liftoff
  double elevationDeg = 0;  // above the observer's horizon
  double azimuthDeg = 0;    // observer to the point under the rocket, [0, 360)
  bool sunlit = false;
  bool operator==(const AscentTrackSample&) const = default;
};

struct RocketAscentTrack {
  double inclination = 0;  // degrees
  double azimuth = 0;      // launch azimuth, degrees
  TrajConfidence confidence = TrajConfidence::category;
  std::optional<std::string> sourceAddress{};
  std::optional<double> ascentEndS{};
  std::vector<AscentTrackSample> samples{};
  std::optional<double> separationS{};
  std::optional<double> firstSunlitAltitudeKm{};
  std::optional<double> firstVisibleAzimuthDeg{};
  std::optional<double> firstVisibleElevationDeg{};
  bool visible = false;
  bool operator==(const RocketAscentTrack&) const = default;
};

// The stage separation time assumed when neither the launch nor its rows give one.
inline constexpr double kDefaultSeparationS = 156;

// The inputs of buildAscentTrackFromRows besides the rows.
struct AscentTrackInputs {
  base::DateTime launchTime{};
  TrajConfidence confidence = TrajConfidence::category;
  std::optional<double> azimuth{};
  std::optional<double> separationS{};
  double observerLat = 0, observerLng = 0;
  double padLat = 0, padLng = 0;
  double inclination = 0;
  std::optional<std::string> sourceAddress{};
  std::optional<double> ascentEndS{};
};

// The track of trajectory rows (each at least three numbers, at least one row)
// with a sample at the separation time, the view from the observer and the
// sunlight at every sample.
RocketAscentTrack buildAscentTrackFromRows(const TrackRows& rows, const AscentTrackInputs& inputs);

// The separation time the rows show: a rise of the stage number, else the
// strongest deceleration between 40 and 480 s; none otherwise.
std::optional<double> detectSeparationTime(const TrackRows& rows);

// The launch's separation time: the server override, else the timeline's
// stage-2 separation (type 13), else its MECO (type 12).
std::optional<double> stageSeparationTime(const RocketLaunch& launch);

// The message key of a confidence's label.
const char* trajConfidenceMessageKey(TrajConfidence confidence);

}  // namespace orvane::aerospace
