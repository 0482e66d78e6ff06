/*
 * Turns a slider's fractional range over a track's points into whole indexes and copies out the
 * run of points to keep. clampedTrimRange keeps the fractions and judges by the rounded ends
 * whether anything moved. trimTrackPoints takes integer indexes and clamps them itself, so it does
 * not depend on a range having been clamped before.
 */
#include "user_data/tracks/core/track_trim.h"

#include <algorithm>
#include <cmath>

namespace orvane::user_data {

int TrimRange::first() const { return static_cast<int>(std::lround(start)); }
int TrimRange::last() const { return static_cast<int>(std::lround(end)); }

TrimRange wholeTrimRange(int count) { return {0, static_cast<double>(std::max(count - 1, 0))}; }

std::optional<TrimRange> clampedTrimRange(const TrimRange& current, double a, double b, int count) {
  // Below 2 points the bound count - 2 would drop under 0, and std::clamp needs its low bound not
  // above its high one.
  if (count < 2 || !std::isfinite(a) || !std::isfinite(b)) return std::nullopt;
  const double start = std::clamp(a, 0.0, static_cast<double>(count - 2));
  // Built on the clamped start: for 10 points, a = 8.6 and b = 3 give 8 and 9.
  const double end = std::clamp(b, start + 1, static_cast<double>(count - 1));
  const TrimRange next{start, end};
  if (next.first() == current.first() && next.last() == current.last()) return std::nullopt;
  return next;
}

int trimKeptCount(const TrimRange& range) { return range.last() - range.first() + 1; }

bool trimCutsSomething(const TrimRange& range, int count) { return range.first() >= 1 || range.last() < count - 1; }

std::optional<TrimmedTrack> trimTrackPoints(const std::vector<KmlPoint>& points, TrackTimeMode timeMode,
                                            std::int64_t start, std::int64_t end) {
  const auto n = static_cast<std::int64_t>(points.size());
  if (n < 2) return std::nullopt;
  start = std::clamp<std::int64_t>(start, 0, n - 1);
  end = std::clamp<std::int64_t>(end, 0, n - 1);
  // Tested after clamping, so 20..30 over 10 points has become 9..9 and gives none.
  if (start >= end || (start == 0 && end == n - 1)) return std::nullopt;
  TrimmedTrack trimmed;
  trimmed.points.assign(points.begin() + start, points.begin() + end + 1);
  const KmlPoint& first = trimmed.points.front();
  const KmlPoint& last = trimmed.points.back();
  if (timeMode != TrackTimeMode::none && first.time && last.time && *last.time > *first.time) {
    trimmed.recordedStart = *first.time;
    trimmed.recordedEnd = *last.time;
  }
  return trimmed;
}

}  // namespace orvane::user_data
