/*
 * Decides whether and where a track lies in time, and how long its vehicle is. Start, span and end
 * build on each other: the end is the resolved start plus the span, and none when there is no
 * start. Each function reads the track afresh and stores nothing, so results follow any change to
 * its fields.
 */
#include "user_data/tracks/core/track_timing.h"

namespace orvane::user_data {

bool isRegionTrack(const Track& track) { return track.isRegion || track.regionDigest.has_value(); }

std::optional<std::int64_t> resolveTrackStartTime(const Track& track) {
  if (isRegionTrack(track)) return std::nullopt;
  // Relative and untimed tracks have no usable start of their own, so only an override start can
  // place them.
  if (track.timeMode != TrackTimeMode::absolute && !track.overrideStart) return std::nullopt;
  return track.overrideStart ? *track.overrideStart : track.recordedStart;
}

std::int64_t resolveTrackDurationMicroseconds(const Track& track) {
  if (track.timeMode == TrackTimeMode::none) return track.durationMicroseconds.value_or(0);
  return (track.recordedEnd - track.recordedStart) * 1000;
}

std::optional<std::int64_t> resolveTrackEndTime(const Track& track) {
  const auto start = resolveTrackStartTime(track);
  if (!start) return std::nullopt;
  if (!isRegionTrack(track) && track.timeMode == TrackTimeMode::none && !track.durationMicroseconds) {
    return std::nullopt;
  }
  // Floor division keeps a negative span on whole milliseconds before the start.
  const std::int64_t micros = resolveTrackDurationMicroseconds(track);
  // Integer division truncates towards zero, so negative spans are rounded by hand: -1,500 µs
  // gives -2 ms, not -1.
  const std::int64_t millis = micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
  return *start + millis;
}

bool trackLacksTimePlacement(const Track& track) {
  if (isRegionTrack(track)) return false;
  if (track.timeMode != TrackTimeMode::absolute && !track.overrideStart) return true;
  // A stored duration of 0 still counts as placed here; only an unset one does not.
  return track.timeMode == TrackTimeMode::none && !track.durationMicroseconds;
}

bool trackHasTimePlacement(const Track& track) { return !isRegionTrack(track) && !trackLacksTimePlacement(track); }

bool isCorridorEligible(const Track& track) { return track.kind != TrackKind::trail && trackHasTimePlacement(track); }

double resolveVehicleLength(const Track& track, const AircraftTypeLength& typeLength) {
  if (track.length) return *track.length;
  if (track.kind == TrackKind::rocket) return track.stage == 2 ? kSecondStageLengthMeters : kFullRocketLengthMeters;
  // Calling an empty std::function throws, so without a lookup the default length is used.
  if (track.type && !track.type->empty() && typeLength) return typeLength(*track.type);
  return kDefaultAircraftLengthMeters;
}

}  // namespace orvane::user_data
