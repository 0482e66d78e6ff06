#pragma once

#include <string>
#include <vector>

#include "aerospace/rockets/core/rocket_launch.h"

namespace orvane::aerospace {

// The flight clock of a time relative to liftoff: "T+12:34", "T+1:02:05",
// "T−1:30" (minus sign U+2212); whole seconds, halves away from zero.
std::string formatTimelineOffset(double seconds);

// Main engine cut-off: type 12, or the abbreviation "MECO" in any case.
bool isMecoEvent(const LaunchTimelineEvent& event);
// Type 13, or the abbreviation "stage 2 separation" in any case.
bool isStage2SeparationEvent(const LaunchTimelineEvent& event);
// The key events a timeline picks out: MECO, stage 2 separation, types 10 and 15.
bool isHighlightedTimelineEvent(const LaunchTimelineEvent& event);

// The events at or after liftoff, in the given order (earlier ones and
// times that are not a number are left out).
std::vector<LaunchTimelineEvent> timelineEventsFromLiftoff(const std::vector<LaunchTimelineEvent>& events);

}  // namespace orvane::aerospace
