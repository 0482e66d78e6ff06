#include "common/geo/track_time_near_point.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"

namespace orvane::common::inline geo {
namespace {

constexpr double kMaxDistanceKm = 3.0;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

std::int64_t firstTrackPointTime(const TimedTrack& track) {
  for (const auto& p : track.points) {
    if (p.timeMicros) return *p.timeMicros;
  }
  return track.startMicros;
}

std::int64_t trackPointTime(const TimedTrack& track, std::size_t index) {
  const TimedTrack::Point& point = track.points.at(index);
  if (point.timeMicros) return *point.timeMicros + (track.startMicros - firstTrackPointTime(track));
  const std::size_t n = track.points.size();
  if (n < 2) return track.startMicros;
  const double fraction = static_cast<double>(index) / static_cast<double>(n - 1);
  return track.startMicros +
         static_cast<std::int64_t>(std::llround(fraction * static_cast<double>(track.endMicros - track.startMicros)));
}

std::optional<std::int64_t> trackTimeNearPoint(const GeoPoint& point, const TimedTrack& track) {
  if (track.points.size() < 2) return std::nullopt;
  const double k = std::fabs(std::cos(base::toRadians(point.latitude)));
  const auto local = [&](const GeoPoint& p) {
    return std::pair<double, double>{(p.longitude - point.longitude) * 111.32 * k, (p.latitude - point.latitude) * 110.574};
  };
  std::optional<std::size_t> bestSegment;
  double bestDistance = 0, bestT = 0;
  for (std::size_t i = 0; i + 1 < track.points.size(); ++i) {
    const GeoPoint& a = track.points[i].position;
    const GeoPoint& b = track.points[i + 1].position;
    if (std::fabs(b.longitude - a.longitude) > 180) continue;
    const auto [px, py] = local(a);
    const auto [qx, qy] = local(b);
    const double dx = qx - px, dy = qy - py;
    const double lengthSquared = dx * dx + dy * dy;
    const double t = lengthSquared == 0 ? 0 : std::clamp(-(px * dx + py * dy) / lengthSquared, 0.0, 1.0);
    const double distance = std::hypot(px + t * dx, py + t * dy);
    if (distance > kMaxDistanceKm) continue;
    if (!bestSegment || distance < bestDistance) {
      bestSegment = i;
      bestDistance = distance;
      bestT = t;
    }
  }
  if (!bestSegment) return std::nullopt;
  const std::int64_t from = trackPointTime(track, *bestSegment);
  const std::int64_t to = trackPointTime(track, *bestSegment + 1);
  const std::int64_t micros = from + static_cast<std::int64_t>(std::llround(bestT * static_cast<double>(to - from)));
  return floorDiv(micros, 1000);
}

}  // namespace orvane::common::geo
