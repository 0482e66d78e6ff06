#include "aerospace/satellites/core/ground_track_segments.h"

#include <cmath>

#include "aerospace/satellites/core/body_disk.h"
#include "aerospace/satellites/core/satellite_sunlight.h"

namespace orvane::aerospace {

namespace {

constexpr int kHalfSpanSeconds = 3000;
constexpr int kStepSeconds = 30;
constexpr double kDarkGroundSunAltitude = -8.0;

}  // namespace

std::vector<GroundTrackPiece> groundTrackSegments(SatelliteTracker& tracker, const base::DateTime& instant) {
  std::vector<GroundTrackSample> samples;
  for (int seconds = -kHalfSpanSeconds; seconds <= kHalfSpanSeconds; seconds += kStepSeconds) {
    const base::DateTime at = instant.add(base::Duration::seconds(seconds));
    const SatelliteState state = propagateSatelliteAt(tracker, at);
    const SubSatellitePoint& sub = state.subSatellitePoint;
    const bool visible =
        isSatelliteSunlit(state.position, at) &&
        bodySkyPositionAt(TransitTarget::sun, at, sub.latitude, sub.longitude).altitudeDeg <= kDarkGroundSunAltitude;
    samples.push_back({{sub.latitude, sub.longitude}, visible});
  }
  return groundTrackPiecesOf(samples);
}

std::vector<GroundTrackPiece> groundTrackPiecesOf(const std::vector<GroundTrackSample>& samples) {
  std::vector<GroundTrackPiece> pieces;
  if (samples.size() < 2) return pieces;
  const std::size_t last = samples.size() - 1;
  const auto stretchVisible = [&](std::size_t i) { return samples[i].visible && samples[i + 1].visible; };
  const auto close = [&](std::size_t start, std::size_t end, bool visible) {
    if (end < start + 1) return;
    GroundTrackPiece piece;
    piece.visible = visible;
    for (std::size_t k = start; k <= end; ++k) piece.points.push_back(samples[k].point);
    pieces.push_back(std::move(piece));
  };
  std::size_t start = 0;
  bool visible = stretchVisible(0);
  for (std::size_t i = 0; i < last; ++i) {
    if (std::abs(samples[i + 1].point[1] - samples[i].point[1]) > 180) {
      close(start, i, visible);
      start = i + 1;
      if (i + 1 < last) visible = stretchVisible(i + 1);
    } else if (stretchVisible(i) != visible) {
      close(start, i, visible);
      start = i;
      visible = stretchVisible(i);
    }
  }
  close(start, last, visible);
  return pieces;
}

}  // namespace orvane::aerospace
