#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "planning/sequencer/core/sequence_step.h"

namespace orvane::planning {

// The sequence panel's window, interval and anchor, from the host's start
// and window and the panel's interval and key frame.
struct SequenceWindow {
  static constexpr std::size_t kStepLimit = 400;
  static constexpr base::Duration kDefaultLength = base::Duration::hours(2);

  base::DateTime start;
  base::DateTime end;
  base::Duration interval;
  // The key frame (else the start) clamped into [start, end].
  base::DateTime anchor;

  // `intervalMinutes` is taken to the nearest millisecond.
  static SequenceWindow from(const base::DateTime& start, std::optional<base::Duration> length, double intervalMinutes,
                             const std::optional<base::DateTime>& keyFrame);

  std::vector<base::DateTime> stepTimes() const;
};

// Whether a host's window is known: a start and a length of a whole minute or more.
bool knowsSequenceWindow(const std::optional<base::DateTime>& start, const std::optional<base::Duration>& length);

// What a published sequence is recognised by: body, first and last time,
// count and interval.
std::string sequenceSignature(SequenceBody body, const std::vector<base::DateTime>& times, double intervalMinutes);

}  // namespace orvane::planning
