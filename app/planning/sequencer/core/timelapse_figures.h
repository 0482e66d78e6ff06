#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "planning/sequencer/core/shoot_tool_selection.h"

namespace orvane::planning {

// What the timelapse panel works out from its three choices.
struct TimelapseFigures {
  // floor(shooting seconds / interval); 0 for an interval at or below 0.
  int frames = 0;
  // frames / frame rate; 0 for a frame rate at or below 0.
  double clipSeconds = 0;
};

TimelapseFigures timelapseFigures(double intervalSeconds, double durationMinutes, double framesPerSecond);

// The planner's selection of a shoot from `start` over `durationMinutes`,
// none when that rounds to less than a whole second. Its playback is the clip
// length, or the shooting time itself when there is no clip.
std::optional<ShootToolSelection> buildTimelapseSelection(const base::DateTime& start, double durationMinutes,
                                                          const TimelapseFigures& figures);

// What tells one published selection from the next: start and end in epoch
// milliseconds, playback and frames, joined with ":".
std::string timelapseSelectionSignature(const ShootToolSelection& selection, int frames);

// The shooting time a host window sets: whole minutes, at least 1; none for a
// window under one whole second.
std::optional<double> timelapseWindowMinutes(std::int64_t windowMicroseconds);

}  // namespace orvane::planning
