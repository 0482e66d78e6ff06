#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"

namespace orvane::planning {

// What the sequence and timelapse calculators hand the schedule page: the
// frames they planned and the spacing they planned them with.
struct ShootScheduleRequest {
  std::string title;
  std::vector<base::DateTime> plannedTimes;  // never empty, ascending
  base::Duration interval;                   // between planned frames
  std::optional<base::DateTime> anchorTime;  // the frame the others are stepped from
  std::optional<double> playbackFps;         // the timelapse clip's rate; the planning does not read it
};

// The most frames a re-stepped schedule keeps.
inline constexpr int kMaxScheduleSampleTimes = 20000;

// The frame times the schedule's rows are planned for, `genericIntervalSeconds`
// apart ("exp.generic_interval"): the request's own times when that interval
// rounds below 1 ms or equals the request's; else times stepped from the anchor
// (clamped into the planned span) in both directions within the span, at most
// kMaxScheduleSampleTimes, dropping the surplus from the end first.
std::vector<base::DateTime> scheduleSampleTimes(const ShootScheduleRequest& request, double genericIntervalSeconds);

}  // namespace orvane::planning
