#pragma once

#include <functional>
#include <optional>

#include "common/terrain/core/peak_record.h"
#include "viewfinder/peaks/core/visible_peak.h"

namespace orvane::viewfinder {

// The terrain height (m) at a latitude and longitude, or none.
using PeakHeightSampler = std::function<std::optional<double>(double latitude, double longitude)>;

// Where a label is built from: the eye at (latitude, longitude, `eyeHeight`
// m) over ground at `ground` m, peaks searched to `searchRadius` m, and the
// view test of testPeakCandidate.
struct PeakLabelEye {
  double latitude = 0;
  double longitude = 0;
  double eyeHeight = 0;
  double ground = 0;
  double searchRadius = 0;
  std::function<bool(double east, double north, double distance)> inView;
};

// The label of a candidate the eye really sees, else none: `sceneSampler`
// answers the terrain within 40 km, `farSampler` beyond it (or where the
// scene has none). The label stands on the terrain at the peak, faded to the
// eye's ground within 30 m.
std::optional<VisiblePeak> buildPeakLabel(const PeakHeightSampler& farSampler, const PeakHeightSampler& sceneSampler,
                                          const common::PeakRecord& candidate, const PeakLabelEye& eye);

}  // namespace orvane::viewfinder
