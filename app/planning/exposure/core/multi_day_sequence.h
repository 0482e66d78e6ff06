#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"

namespace orvane::planning {

// The body a multi-day sequence follows; stored by index, and its member
// name is the stem of its preference keys.
enum class SequenceBody { sun = 0, moon = 1, planet = 2, comet = 3 };

// "sun", "moon", "planet", "comet".
const char* sequenceBodyName(SequenceBody body);

// One day of a sequence: the local time and where the body stands (degrees).
struct DayPosition {
  base::DateTime time;
  double azimuth = 0;
  double altitude = 0;
};

// A body's range, step and time of day (minutes after midnight, none for
// the planning time's).
struct SequenceBodySettings {
  int rangeDays = 30;
  int stepDays = 1;
  std::optional<int> timeOfDayMinutes;
};

// The settings of `body` from its stored keys (none when absent): the Sun
// defaults to 365 days every 7 days at 10:00, the others to 30 days every
// day at the planning time; a negative stored time means none.
SequenceBodySettings sequenceBodySettings(SequenceBody body, std::optional<std::int64_t> storedRange,
                                          std::optional<std::int64_t> storedStep,
                                          std::optional<std::int64_t> storedTime);

// The most positions a sequence holds.
inline constexpr int kMaxSequencePositions = 400;

// What a sequence samples: the body, the planet's name, and for a comet the
// position it has at a time (none when it has none or no comet is chosen).
struct SequenceTarget {
  using CometSampler =
      std::function<std::optional<DayPosition>(const base::DateTime& time, double latitude, double longitude)>;
  SequenceBody body = SequenceBody::sun;
  std::string planetName = "Venus";
  CometSampler comet;
};

// The body's position at the local time `time` for the place (degrees),
// with `utcOffsetHours` as the zone offset of the Sun and the Moon (planets
// take the time's own offset); none for an unknown planet or a comet without
// a position.
std::optional<DayPosition> dayPositionAt(const SequenceTarget& target, const base::DateTime& time, double latitude,
                                         double longitude, double utcOffsetHours);

// The positions from `start` to `end` (local times) every `stepDays` days at
// the start's clock time, at most kMaxSequencePositions. The Sun and the Moon
// keep the first day's zone offset, so they are sampled at one universal time.
std::vector<DayPosition> computeSequencePositions(const SequenceTarget& target, const base::DateTime& start,
                                                  const base::DateTime& end, int stepDays, double latitude,
                                                  double longitude);

// HH:MM, both zero-padded.
std::string formatTimeOfDayShort(int hour, int minute);
// month/day without leading zeros (6/1 for 1 June).
std::string formatNumericMonthDay(const base::DateTime& time);

}  // namespace orvane::planning
