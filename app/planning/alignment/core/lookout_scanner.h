#pragma once

#include <vector>

#include "common/geo/geo_point.h"
#include "planning/alignment/core/terrain_horizon_probe.h"

namespace orvane::planning {

// A place from which the subject stands clearly in view.
struct LookoutHit {
  common::GeoPoint point;
  double visibleFraction = 0;
};

// What a lookout scan looks for around a subject. The scan itself always
// sweeps all 360 degrees from north with a 1.5 m eye, a 100 km reach and a
// visibility threshold of two thirds.
struct LookoutScanRequest {
  common::GeoPoint centre;
  double subjectHeight = 0;  // metres
  int minimumDistance = 0;   // metres: nearer samples never qualify
  int radius = -1;           // metres of every profile; -1 means 100 000
  int minimumRise = -1;      // metres above the subject's ground; -1 means no condition
};

struct LookoutScanner {
  ElevationSampler sampler;
};

// The lookouts of one profile that starts at the subject: one per run of
// consecutive samples that lie beyond `minimumDistance`, rise more than
// `minimumRise` above the subject's ground (a negative rise: any) and see
// more than two thirds of the subject; each run gives its farthest sample.
std::vector<LookoutHit> lookoutsAlongProfile(const TerrainHorizonProbe& probe, const SightProfile& profile,
                                             int minimumDistance, int minimumRise, double subjectHeight);

// The lookouts on the profiles towards every whole degree of azimuth, in
// azimuth order and within one azimuth from the farthest inwards; none
// beyond 85 degrees of latitude.
std::vector<LookoutHit> scanLookouts(const LookoutScanner& scanner, const LookoutScanRequest& request);

}  // namespace orvane::planning
