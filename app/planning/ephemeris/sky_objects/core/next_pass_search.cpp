/*
 * Finds the next visible satellite pass and the next transit for one observer, leaving the orbit
 * computations to the engine. Each satellite is prepared first, its predicted passes are sampled,
 * and the visible part is tested against the requested bands and magnitude. The best time over all
 * satellites is kept, then one separate call looks for transits. Nothing is caught here, so an
 * engine error ends the whole search.
 */
#include "planning/ephemeris/sky_objects/core/next_pass_search.h"

#include <algorithm>

namespace orvane::planning::ephemeris {
namespace {

constexpr std::int64_t kSampleStepMs = 20'000;
constexpr double kVisibleSunAltitude = -4;
constexpr double kCrossesDiscToleranceKm = 1e-6;

}  // namespace

double passSatelliteSizeKm(int catalogueNumber) {
  if (catalogueNumber == 25544) return 0.109;
  if (catalogueNumber == 48274) return 0.055;
  return 0.01;
}

// A pass from 0 to 100000 ms culminating at 50000 gives 0, 20000, 40000, 50000, 60000, 80000 and
// 100000; start is entered twice, and sorting first lets unique drop the repeat.
std::vector<std::int64_t> passSampleTimes(const PredictedPass& pass) {
  std::vector<std::int64_t> times{pass.startMs, pass.culminationMs, pass.endMs};
  for (std::int64_t t = pass.startMs; t < pass.endMs; t += kSampleStepMs) times.push_back(t);
  std::sort(times.begin(), times.end());
  times.erase(std::unique(times.begin(), times.end()), times.end());
  return times;
}

// For 1 day the offsets run from −1 to 16, for 7 days from −1 to 118.
std::vector<int> passRevolutionOffsets(int days) {
  std::vector<int> offsets;
  for (int offset = -1; offset <= 17 * days - 1; ++offset) offsets.push_back(offset);
  return offsets;
}

std::optional<VisiblePassSummary> evaluateVisiblePass(SatellitePassEngine& engine, int handle,
                                                      const PredictedPass& pass, double latitude, double longitude) {
  std::optional<VisiblePassSummary> summary;
  for (std::int64_t t : passSampleTimes(pass)) {
    // A failed test skips the sample, not the pass, as the satellite may become visible later on.
    if (engine.sunAltitude(t, latitude, longitude) > kVisibleSunAltitude) continue;
    if (!engine.isSunlit(handle, t)) continue;
    const double elevation = engine.elevation(handle, t, latitude, longitude);
    if (elevation <= 0) continue;
    const double magnitude = engine.magnitude(handle, t, latitude, longitude);
    if (!summary) {
      summary = VisiblePassSummary{t, elevation, magnitude};
      continue;
    }
    summary->highestElevation = std::max(summary->highestElevation, elevation);
    // A smaller magnitude is brighter, hence the minimum.
    summary->brightestMagnitude = std::min(summary->brightestMagnitude, magnitude);
  }
  return summary;
}

NextPassResult findNextPassAndTransit(const StationPassRequest& request, SatellitePassEngine& engine) {
  NextPassResult result;
  const std::vector<int> offsets = passRevolutionOffsets(request.days);
  for (const StationPassRow& satellite : request.satellites) {
    const int handle = engine.prepare(satellite);
    for (const PredictedPass& pass :
         engine.predictPasses(handle, request.startMs, request.latitude, request.longitude, offsets)) {
      // A pass already under way at the start time stays in; only one that has ended is dropped.
      if (pass.endMs <= request.startMs) continue;
      const auto visible = evaluateVisiblePass(engine, handle, pass, request.latitude, request.longitude);
      if (!visible) continue;
      const PassAltitudeBand band = passAltitudeBandOf(visible->highestElevation);
      // An empty band list would reject each pass; parsePassAltitudeBands avoids that by giving
      // all four.
      if (std::find(request.bands.begin(), request.bands.end(), band) == request.bands.end()) continue;
      if (visible->brightestMagnitude > request.maximumMagnitude) continue;
      if (!result.nextPassMs || visible->firstVisibleMs < *result.nextPassMs) {
        result.nextPassMs = visible->firstVisibleMs;
        result.passSatellite = satellite.name;
      }
      // Stopping at the first match relies on the engine giving the passes in time order.
      break;
    }
  }
  const std::vector<PredictedTransit> transits =
      engine.findTransits(request.satellites, request.days, request.startMs, request.latitude, request.longitude,
                          request.transitDistanceKm, 1);
  if (!transits.empty()) {
    result.nextTransitMs = transits.front().timeMs;
    result.transitName = transits.front().name;
    // The tolerance lets a distance a rounding error above 0 still count as crossing.
    result.transitCrossesDisc = transits.front().distanceOutsideDiscKm <= kCrossesDiscToleranceKm;
  }
  return result;
}

}  // namespace orvane::planning::ephemeris
