#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace orvane::planning {

// The countdown second last sounded: the row's time and the seconds left.
struct CountdownMark {
  std::int64_t rowMs = 0;
  int seconds = 0;

  friend bool operator==(const CountdownMark&, const CountdownMark&) = default;
};

// What one countdown second plays: `sound` is false when Auto Shoot runs and
// the second is not the final one (the camera's own firing is cue enough).
// The final second (1 s left) is a long 1200 Hz beep with the success tick,
// the others a single 900 Hz beep with a light tick.
struct CountdownCue {
  CountdownMark mark;
  bool final = false;
  bool sound = true;
  int frequencyHz = 900;
};

// The countdown towards the row after `activeIndex` at `clockMs`: when it is
// more than 0 and at most 5.5 s away, its seconds rounded into 1..5. None
// otherwise, and none when that second was already cued (`last`), so that
// each second beeps once; a new cue is stored in `last`.
std::optional<CountdownCue> countdownCue(std::int64_t clockMs, std::span<const std::int64_t> rowTimesMs,
                                         int activeIndex, bool autoShootRunning, CountdownMark& last);

// The lead a rehearsal gives before its first row.
inline constexpr std::int64_t kRehearsalLeadMs = 5000;
// How long a rehearsal goes on after the last row's time.
inline constexpr std::int64_t kRehearsalTailMs = 3000;

// The row a rehearsal starts at: the first whose time is not before
// `planningMs`, else row 0.
std::size_t rehearsalStartRow(std::span<const std::int64_t> rowTimesMs, std::int64_t planningMs);

// The clock shift that puts a row's time kRehearsalLeadMs after `nowMs`.
inline std::int64_t rehearsalOffsetMs(std::int64_t rowMs, std::int64_t nowMs) {
  return rowMs - nowMs - kRehearsalLeadMs;
}

// Whether a rehearsal clock has passed the last row's time by more than
// kRehearsalTailMs.
bool rehearsalFinished(std::int64_t clockMs, std::span<const std::int64_t> rowTimesMs);

}  // namespace orvane::planning
