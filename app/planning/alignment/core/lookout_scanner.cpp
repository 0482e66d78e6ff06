/*
 * Looks outwards from a subject for places that see it well. scanLookouts samples one terrain
 * profile per azimuth, and lookoutsAlongProfile reduces each to its hits, testing visibility with
 * the same probe that sampled it.
 */
#include "planning/alignment/core/lookout_scanner.h"

#include <cmath>

#include "common/geo/geodesy.h"

namespace orvane::planning {

namespace {

constexpr double kLookoutEyeHeight = 1.5;
constexpr double kLookoutReach = 100'000.0;
constexpr int kDefaultRadius = 100'000;
constexpr double kVisibleThreshold = 2.0 / 3.0;
constexpr double kHighestLatitude = 85.0;

}  // namespace

std::vector<LookoutHit> lookoutsAlongProfile(const TerrainHorizonProbe& probe, const SightProfile& profile,
                                             int minimumDistance, int minimumRise, double subjectHeight) {
  std::vector<LookoutHit> hits;
  const std::vector<SightProfileSample>& samples = profile.samples;
  if (samples.size() < 2) return hits;
  const double base = samples.front().elevation;
  std::optional<LookoutHit> run;
  // Walking inwards makes the first sample of a run its farthest: if samples 9, 8 and 5 qualify,
  // the hits are 9 and 5.
  for (std::size_t i = samples.size(); i-- > 0;) {
    const SightProfileSample& sample = samples[i];
    bool qualifies = sample.distance > minimumDistance && (minimumRise < 0 || sample.elevation - base > minimumRise);
    double fraction = 0;
    // The visibility test walks back to the subject: only for samples that pass the cheap tests.
    if (qualifies) {
      fraction = subjectVisibleFraction(probe, profile, i, subjectHeight);
      qualifies = fraction > kVisibleThreshold;
    }
    if (qualifies) {
      if (!run) run = LookoutHit{sample.point, fraction};
    } else if (run) {
      hits.push_back(*run);
      run.reset();
    }
  }
  // Sample 0 lies at distance 0, so with a minimum distance of 0 or more it closes any open run
  // before the loop ends.
  return hits;
}

std::vector<LookoutHit> scanLookouts(const LookoutScanner& scanner, const LookoutScanRequest& request) {
  std::vector<LookoutHit> hits;
  if (std::abs(request.centre.latitude) > kHighestLatitude) return hits;
  const TerrainHorizonProbe probe{scanner.sampler, kLookoutEyeHeight, kLookoutReach};
  const double radius = request.radius == -1 ? kDefaultRadius : request.radius;
  for (int azimuth = 0; azimuth < 360; ++azimuth) {
    const auto profile =
        sampleTerrainProfile(probe, request.centre, common::destinationPoint(request.centre, radius, azimuth));
    // An azimuth is skipped when either end has no elevation or the profile is shorter than one 90
    // m step.
    if (!profile) continue;
    const std::vector<LookoutHit> found =
        lookoutsAlongProfile(probe, *profile, request.minimumDistance, request.minimumRise, request.subjectHeight);
    hits.insert(hits.end(), found.begin(), found.end());
  }
  return hits;
}

}  // namespace orvane::planning
