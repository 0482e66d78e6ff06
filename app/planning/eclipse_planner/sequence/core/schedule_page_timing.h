#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvane::planning {

// The most rows the schedule page lists; longer schedules are sampled.
inline constexpr std::size_t kMaxDisplayedScheduleRows = 300;

// Indices (ascending) of the schedule entries the page lists: all of them up
// to 300; else 300 evenly spread ones, the last one and the entry at the
// window's anchor (`anchorIndex`, when an entry falls on it exactly).
std::vector<std::size_t> displayedRowIndices(std::size_t entryCount, std::optional<std::size_t> anchorIndex);

// The index of the last row whose instant (ms) is not after `nowMs` (the
// instant itself counts as reached); -1 before the first row or without rows.
int activeRowIndex(std::int64_t nowMs, const std::vector<std::int64_t>& rowInstantsMs);

// One beep of the five-second countdown before the next row: the second (1
// to 5) and the instant (ms) of the row it counts down to.
struct ScheduleCountdown {
  int second = 0;
  std::int64_t entryKeyMs = 0;
  friend bool operator==(const ScheduleCountdown&, const ScheduleCountdown&) = default;
};
// The countdown for the row after the active one, when it is more than 0 and
// at most 5.5 s ahead.
std::optional<ScheduleCountdown> countdownFor(std::int64_t nowMs, const std::vector<std::int64_t>& rowInstantsMs);

// The window has begun: whole minutes since its first shot, the shots already
// past (not after now), and whether every shot is past (blocks Auto Shoot).
struct WindowBegun {
  std::int64_t minutes = 0;
  std::size_t past = 0;
  bool blocking = false;
  friend bool operator==(const WindowBegun&, const WindowBegun&) = default;
};
// None while the first shot is still ahead (or at now) or without shots.
std::optional<WindowBegun> windowBegun(std::int64_t nowMs, const std::vector<std::int64_t>& shotInstantsMs);

// The interval choices of the interval steppers, seconds.
inline constexpr std::array<double, 12> kScheduleIntervalChoices = {1, 2, 3, 4, 5, 6, 7, 8, 10, 15, 20, 30};
// The choice nearest by absolute difference; the lower on a tie, 0 for NaN.
std::size_t nearestIntervalIndex(double seconds);

// The longest busy time (ms) of one shot group against the interval (s):
// the seconds a group needs and the interval, when the group does not fit.
struct CadenceOverrun {
  double neededSeconds = 0;
  double intervalSeconds = 0;
  friend bool operator==(const CadenceOverrun&, const CadenceOverrun&) = default;
};
std::optional<CadenceOverrun> cadenceOverrun(double longestBusyMs, double intervalSeconds);

// Whether photo feedback fits between the shots: for every shutter time (s)
// the interval less the shutter (rounded up to ms), the per-shot overhead and
// 150 ms must leave at least `budgetMs`. False without shutters.
bool feedbackFitsInterval(const std::vector<double>& shutterSeconds, double intervalSeconds, int overheadMs,
                          std::int64_t budgetMs);

// The time limit of an exposure check: the shutter rounded up to ms, plus 25 s.
std::int64_t exposureCheckTimeLimitMs(double shutterSeconds);

// At most 24 indices spread over a list of `count` items (all of them up to 24).
std::vector<std::size_t> sampleInstantIndices(std::size_t count);

// The share (0..1) of a 36 × 24 mm frame at the focal length (mm) that a disc
// of 0.53° radius covers; 0 for a length that is not a positive finite number.
double subjectFrameFraction(double focalLengthMm);

}  // namespace orvane::planning
