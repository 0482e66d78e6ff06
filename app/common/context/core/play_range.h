#pragma once

#include <cstdint>
#include <optional>

namespace orvane::common::inline context {

// The body whose sky track a time playback draws.
enum class PlayRangeBody { none, sun, moon };

// A time range that another feature asks the viewfinder to play: the
// planning time sweeps from `startMs` to `endMs` (milliseconds since the
// epoch) in `durationSeconds` of real time, continuously or in `steps` equal
// steps, optionally looping and optionally drawing the body's track. Each
// publication carries a new sequence number, so the same range asked twice
// is played twice.
struct PlayRange {
  std::int64_t sequence = 0;
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
  double durationSeconds = 10;
  PlayRangeBody body = PlayRangeBody::none;
  std::optional<int> steps{};
  bool loop = false;
  bool keepAfterStop = false;

  friend bool operator==(const PlayRange&, const PlayRange&) = default;
};

inline constexpr double kDefaultPlayRangeSeconds = 10;

// The real-time duration a range is played in: 10 s when not given, 1 s for
// a value that is not above 0.
double playRangeDuration(std::optional<double> seconds);

}  // namespace orvane::common::context
