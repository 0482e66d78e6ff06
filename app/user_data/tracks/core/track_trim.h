#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "user_data/tracks/core/track.h"

namespace orvane::user_data {

// The run of points a trim keeps: indexes into the points (as the range
// slider gives them); round(start) to round(end), both kept.
struct TrimRange {
  double start = 0;
  double end = 0;

  int first() const;  // round(start)
  int last() const;   // round(end)

  friend bool operator==(const TrimRange&, const TrimRange&) = default;
};

// The whole track of `count` points.
TrimRange wholeTrimRange(int count);

// The range asked for as (a, b) over `count` points, clamped so that at least
// two points stay and start is before end: start to 0..count-2, end to
// start+1..count-1. None when that equals the current rounded range.
std::optional<TrimRange> clampedTrimRange(const TrimRange& current, double a, double b, int count);

// round(end) - round(start) + 1.
int trimKeptCount(const TrimRange& range);

// Whether the range leaves out a point at either end.
bool trimCutsSomething(const TrimRange& range, int count);

// What a trim of a track makes: the kept points and, when the times of the
// first and last kept points allow it, the new recorded start and end.
struct TrimmedTrack {
  std::vector<KmlPoint> points;
  std::optional<std::int64_t> recordedStart{};  // ms since the epoch, UTC
  std::optional<std::int64_t> recordedEnd{};
};

// The trim of `points` to start..end (both kept, each clamped to the points).
// None with fewer than 2 points, when start is not before end, or when the
// whole track would be kept. With a time mode other than none and times on
// both kept ends, the last after the first, those times become the recorded
// start and end.
std::optional<TrimmedTrack> trimTrackPoints(const std::vector<KmlPoint>& points, TrackTimeMode timeMode,
                                            std::int64_t start, std::int64_t end);

}  // namespace orvane::user_data
