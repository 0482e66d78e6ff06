/*
 * Works out which start or duration to write so that a track's edge falls on a chosen time, and
 * does the arithmetic for a time scrubber, default durations, size labels and draft times. Pinning
 * first drops tracks that cannot be placed in time, then takes the start or span from the track
 * timing functions and returns the value to write, leaving the track unchanged. Pinning and drafts
 * take milliseconds, while the scrubber and stored durations use microseconds.
 */
#include "user_data/tracks/core/track_time_pinning.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <numbers>

#include "user_data/tracks/core/track_timing.h"

namespace orvane::user_data {

TrackPinWrite trackPinWrite(const Track& track, TrackTimePinEdge edge, std::int64_t timeMs) {
  if (isRegionTrack(track) || trackLacksTimePlacement(track)) return {};
  if (edge == TrackTimePinEdge::start) return {timeMs, std::nullopt};
  const auto start = resolveTrackStartTime(track);
  if (!start) return {};
  // An untimed path keeps its start and is stretched: an end 2,000 ms after the start writes
  // 2,000,000 µs.
  if (track.timeMode == TrackTimeMode::none) {
    const std::int64_t micros = (timeMs - *start) * 1000;
    if (micros <= 0) return {};
    return {std::nullopt, micros};
  }
  const std::int64_t micros = resolveTrackDurationMicroseconds(track);
  // The span in whole milliseconds rounded up, so the end never lands after the time.
  const std::int64_t millis = micros >= 0 ? (micros + 999) / 1000 : -(-micros / 1000);
  return {timeMs - millis, std::nullopt};
}

std::int64_t scrubberSeekTime(std::int64_t startMicros, std::int64_t endMicros, double f) {
  // std::clamp lets NaN through and std::llround has no specified result for it, so NaN is taken
  // as the span's start.
  const double share = std::clamp(std::isnan(f) ? 0.0 : f, 0.0, 1.0);
  const double span = static_cast<double>(endMicros - startMicros);
  return startMicros + static_cast<std::int64_t>(std::llround(span * share));
}

double scrubberFraction(std::int64_t startMicros, std::int64_t endMicros, std::int64_t timeMicros) {
  if (endMicros - startMicros <= 0) return 0;
  const double share = static_cast<double>(timeMicros - startMicros) / static_cast<double>(endMicros - startMicros);
  return std::clamp(share, 0.0, 1.0);
}

bool scrubberOutside(std::int64_t startMicros, std::int64_t endMicros, std::int64_t timeMicros) {
  return timeMicros < startMicros || timeMicros > endMicros;
}

std::int64_t defaultTrackDurationSeconds(double pathLengthMetres, TrackKind kind) {
  // The negated test also catches NaN, which `<= 0` would let through.
  if (!(pathLengthMetres > 0)) return 3600;
  double kmPerHour = 800;
  if (kind == TrackKind::rocket) kmPerHour = 3000;
  if (kind == TrackKind::trail) kmPerHour = 4.5;
  // Dividing km/h by 3.6 gives m/s: a 1,000 m trail at 1.25 m/s takes 800 s.
  return std::llround(pathLengthMetres / (kmPerHour / 3.6));
}

std::string apparentSizeText(double lengthMetres, double distanceMetres) {
  const double minutes = 2 * std::atan(lengthMetres / 2 / distanceMetres) * 180 / std::numbers::pi * 60;
  // to_chars, not printf: the figures keep their point under any C locale.
  char text[32];
  const bool wholeMinutes = minutes >= 1;
  const auto written = std::to_chars(text, text + sizeof text, wholeMinutes ? minutes : minutes * 60,
                                     std::chars_format::fixed, wholeMinutes ? 1 : 0);
  return std::string(text, written.ptr) + (wholeMinutes ? "\u2032" : "\u2033");
}

TrackTimesDraft withDraftStart(TrackTimesDraft draft, std::int64_t startMs, std::int64_t defaultDurationMs) {
  // A zero span is kept as it is; only a negative one falls back to the default.
  const std::int64_t span = draft.endMs - draft.startMs;
  return {startMs, startMs + (span < 0 ? defaultDurationMs : span)};
}

TrackTimesDraft withDraftEnd(TrackTimesDraft draft, std::int64_t endMs) { return {draft.startMs, endMs}; }

bool trackTimesDraftValid(const TrackTimesDraft& draft, TrackTimeMode mode) {
  return mode != TrackTimeMode::none || draft.endMs > draft.startMs;
}

}  // namespace orvane::user_data
