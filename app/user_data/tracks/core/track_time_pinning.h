#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "user_data/tracks/core/track.h"

namespace orvane::user_data {

// Which end of a track is held at the planning time.
enum class TrackTimePinEdge { start, end };

// What pinning an edge at a planning time writes to the track: a new
// override start, or (an untimed path's end) a new duration. Both empty:
// nothing to write.
struct TrackPinWrite {
  std::optional<std::int64_t> overrideStartMs{};
  std::optional<std::int64_t> durationMicroseconds{};

  friend bool operator==(const TrackPinWrite&, const TrackPinWrite&) = default;
};

// The write that puts the track's `edge` at `timeMs` (UTC ms): the start at
// once; the end by a new duration for an untimed path (only when positive),
// else by starting the track its duration earlier. Nothing for a region, a
// track that lacks time placement, or an end without a resolved start.
TrackPinWrite trackPinWrite(const Track& track, TrackTimePinEdge edge, std::int64_t timeMs);

// The planning time (µs since the epoch) a scrubber at fraction `f` of the
// span start..end asks for; `f` is clamped to 0..1.
std::int64_t scrubberSeekTime(std::int64_t startMicros, std::int64_t endMicros, double f);
// Where the knob stands: 0 for an empty or reversed span, else the clamped
// share of the span before `time`.
double scrubberFraction(std::int64_t startMicros, std::int64_t endMicros, std::int64_t timeMicros);
// Whether `time` lies before the start or after the end (the bounds are in).
bool scrubberOutside(std::int64_t startMicros, std::int64_t endMicros, std::int64_t timeMicros);

// The time an untimed path takes by default: its length at the kind's speed
// (flight 800 km/h, rocket 3000 km/h, trail 4.5 km/h) in whole seconds; one
// hour when the length is not positive.
std::int64_t defaultTrackDurationSeconds(double pathLengthMetres, TrackKind kind);

// The angle an object of `lengthMetres` subtends at `distanceMetres`: arc
// minutes with one decimal and "′" from one arc minute up, else whole arc
// seconds and "″".
std::string apparentSizeText(double lengthMetres, double distanceMetres);

// The start and end the track times dialog edits (ms since the epoch).
struct TrackTimesDraft {
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
};
// A new start keeps the span (the default duration when the old span was
// negative); a new end replaces only the end.
TrackTimesDraft withDraftStart(TrackTimesDraft draft, std::int64_t startMs, std::int64_t defaultDurationMs);
TrackTimesDraft withDraftEnd(TrackTimesDraft draft, std::int64_t endMs);
// Whether Open is enabled: always, except that an untimed path's end must
// come after its start.
bool trackTimesDraftValid(const TrackTimesDraft& draft, TrackTimeMode mode);

}  // namespace orvane::user_data
