#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "planning/ephemeris/sky_objects/core/pass_altitude_band.h"

namespace orvane::planning::ephemeris {

// A satellite the pass search looks at: name, its element set as three lines
// joined by "\n", its size (km) and its catalogue number.
struct StationPassRow {
  std::string name;
  std::string elements;
  double sizeKm = 0.01;
  int catalogueNumber = 0;
  // When the element set was fetched, milliseconds since the epoch (UTC);
  // none when that is not known.
  std::optional<std::int64_t> fetchedAtMs{};
};

// The size the search gives a satellite of the catalogue number: the two
// crewed stations by their span, 10 m for anything else.
double passSatelliteSizeKm(int catalogueNumber);

// What the background search is given.
struct StationPassRequest {
  std::vector<StationPassRow> satellites;
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees
  std::int64_t startMs = 0;  // milliseconds since the epoch, UTC
  double maximumMagnitude = 1;
  std::vector<PassAltitudeBand> bands;
  int days = 7;
  double transitDistanceKm = 80;
};

// What it answers; times in milliseconds since the epoch.
struct NextPassResult {
  std::optional<std::int64_t> nextPassMs;
  std::optional<std::string> passSatellite;
  std::optional<std::int64_t> nextTransitMs;
  std::optional<std::string> transitName;
  bool transitCrossesDisc = false;

  friend bool operator==(const NextPassResult&, const NextPassResult&) = default;
};

// The visible part of a pass.
struct VisiblePassSummary {
  std::int64_t firstVisibleMs = 0;
  double highestElevation = 0;  // degrees
  double brightestMagnitude = 0;
};

// One predicted pass above the horizon, in milliseconds since the epoch.
struct PredictedPass {
  std::int64_t startMs = 0;
  std::int64_t culminationMs = 0;
  std::int64_t endMs = 0;
};

// One transit across, or close approach to, the Sun or Moon: its time, the
// satellite's name and how far outside the body's disc it passes (km; 0 or
// less when it crosses the disc).
struct PredictedTransit {
  std::int64_t timeMs = 0;
  std::string name;
  double distanceOutsideDiscKm = 0;
};

// The orbit computations the search runs on (the satellite catalogue's
// propagator). `prepare` reads an element set and answers a handle for the
// other calls; it throws when the elements cannot be read.
class SatellitePassEngine {
 public:
  virtual ~SatellitePassEngine() = default;
  virtual int prepare(const StationPassRow& satellite) = 0;
  // The passes over the observer for the revolution offsets from `startMs`.
  virtual std::vector<PredictedPass> predictPasses(int handle, std::int64_t startMs, double latitude,
                                                   double longitude, const std::vector<int>& revolutionOffsets) = 0;
  // The Sun's apparent altitude (degrees) at the observer.
  virtual double sunAltitude(std::int64_t timeMs, double latitude, double longitude) = 0;
  virtual bool isSunlit(int handle, std::int64_t timeMs) = 0;
  // The satellite's elevation (degrees) seen by the observer.
  virtual double elevation(int handle, std::int64_t timeMs, double latitude, double longitude) = 0;
  virtual double magnitude(int handle, std::int64_t timeMs, double latitude, double longitude) = 0;
  // The transits of all satellites within the days and distance, at most `limit`.
  virtual std::vector<PredictedTransit> findTransits(const std::vector<StationPassRow>& satellites, int days,
                                                     std::int64_t startMs, double latitude, double longitude,
                                                     double distanceKm, int limit) = 0;
};

// The sample times of a pass: start, culmination, end and every 20 s from the
// start while before the end; ascending, without repeats.
std::vector<std::int64_t> passSampleTimes(const PredictedPass& pass);

// The revolution offsets searched for the days: −1 up to 17 × days − 1.
std::vector<int> passRevolutionOffsets(int days);

// The visible part of a pass (Sun at −4° or lower, satellite sunlit and above
// the horizon), or none when no sample is visible.
std::optional<VisiblePassSummary> evaluateVisiblePass(SatellitePassEngine& engine, int handle,
                                                      const PredictedPass& pass, double latitude, double longitude);

// The earliest first visible pass over all satellites that lies in one of the
// bands and is bright enough (each satellite's first such pass competes; on
// equal times the earlier satellite wins), and the first transit.
NextPassResult findNextPassAndTransit(const StationPassRequest& request, SatellitePassEngine& engine);

}  // namespace orvane::planning::ephemeris
