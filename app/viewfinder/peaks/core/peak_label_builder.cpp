/*
 * Decides whether one peak record gets a label, and fills it in. The candidate first passes the
 * range and view test, then a walk along the sight line through sampled terrain, and last its
 * apparent position is computed; failing either test ends with no label. Two heights are kept
 * apart: the higher of terrain and record is tested for visibility, while the sampled terrain is
 * where the label stands.
 */
#include "viewfinder/peaks/core/peak_label_builder.h"

#include <algorithm>

#include "common/geo/local_frames.h"

namespace orvane::viewfinder {
namespace {

constexpr double kNearRange = 40000;  // m: the scene's terrain reaches this far

}  // namespace

std::optional<VisiblePeak> buildPeakLabel(const PeakHeightSampler& farSampler, const PeakHeightSampler& sceneSampler,
                                          const common::PeakRecord& candidate, const PeakLabelEye& eye) {
  const std::optional<double> distance =
      testPeakCandidate(eye.inView, candidate, eye.eyeHeight, eye.latitude, eye.longitude, eye.searchRadius);
  if (!distance) return std::nullopt;
  const PeakHeightSampler& peakSampler = *distance > kNearRange ? farSampler : sceneSampler;
  std::optional<double> sampled;
  if (peakSampler) sampled = peakSampler(candidate.latitude, candidate.longitude);
  // With terrain at 2950 m and a record of 3000 m, the sight line aims at 3000 but the label
  // stands at 2950. Without a sample both use the record.
  const double terrain = sampled.value_or(candidate.elevation);
  const double top = std::max(terrain, candidate.elevation);

  const auto terrainAt = [&](double latitude, double longitude, double along) -> std::optional<double> {
    std::optional<double> z;
    if (along < kNearRange && sceneSampler) z = sceneSampler(latitude, longitude);
    // Also reached within 40 km when the scene sampler is unset or has no height there, so gaps in
    // the scene do not count as open air while far terrain exists.
    if (!z && farSampler) z = farSampler(latitude, longitude);
    if (!z) return std::nullopt;
    // Uses the same fade as the standing height below, so ground rising within 30 m of the eye
    // does not block the view by itself.
    return smoothBlendBelow30(along, *z, eye.ground);
  };
  const PeakClearance clearance = peakClearance(terrainAt, *distance, eye.eyeHeight, eye.latitude, eye.longitude,
                                                candidate.latitude, candidate.longitude, top);
  if (clearance.occluded) return std::nullopt;

  const double standing = smoothBlendBelow30(*distance, terrain, eye.ground);
  const common::ApparentPosition at = common::apparentDirectionToPoint(
      standing, eye.eyeHeight, candidate.latitude, eye.latitude, candidate.longitude, eye.longitude);
  VisiblePeak label;
  label.id = candidate.objectId;
  label.name = candidate.localName && !candidate.localName->empty() ? *candidate.localName : candidate.name;
  label.elevation = candidate.elevation;
  label.east = at.east;
  label.north = at.north;
  label.up = at.up;
  label.distance = *distance;
  label.viewScore = candidate.viewScore;
  label.latitude = candidate.latitude;
  label.longitude = candidate.longitude;
  // Provisional: rankPeakLabels sets this again once the other labels are known.
  label.shown = true;
  label.clearance = clearance.clearance;
  return label;
}

}  // namespace orvane::viewfinder
