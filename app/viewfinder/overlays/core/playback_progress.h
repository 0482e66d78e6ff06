#pragma once

#include <cstdint>

namespace orvane::viewfinder {

// How far a time playback from `startMs` to `endMs` has come at the planning
// time `nowMs` (milliseconds since the epoch), 0..1: 0 for an empty or
// reversed span and outside the open span. Without a playback the progress
// is 0 too.
double playbackProgress(std::int64_t startMs, std::int64_t endMs, std::int64_t nowMs);

}  // namespace orvane::viewfinder
