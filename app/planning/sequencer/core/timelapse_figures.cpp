/*
 * Works out frames and clip length, which feed the selection and then its signature. A host window
 * takes a separate path, to a shooting time in minutes.
 */
#include "planning/sequencer/core/timelapse_figures.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {

TimelapseFigures timelapseFigures(double intervalSeconds, double durationMinutes, double framesPerSecond) {
  TimelapseFigures figures;
  // Thirty minutes at one frame every 7 s is 1800 / 7 = 257.14, so 257 frames; at 25 frames per
  // second they make a clip of 10.28 s.
  if (intervalSeconds > 0) figures.frames = static_cast<int>(std::floor(durationMinutes * 60 / intervalSeconds));
  if (framesPerSecond > 0) figures.clipSeconds = figures.frames / framesPerSecond;
  return figures;
}

std::optional<ShootToolSelection> buildTimelapseSelection(const base::DateTime& start, double durationMinutes,
                                                          const TimelapseFigures& figures) {
  const double seconds = std::round(durationMinutes * 60);
  // Written as a negation so that a not-a-number duration is refused too; `seconds < 1` would let
  // it reach the integer conversion.
  if (!(seconds >= 1)) return std::nullopt;
  const auto whole = static_cast<std::int64_t>(seconds);
  return ShootToolSelection{
      .start = start,
      .end = start + base::Duration::seconds(whole),
      .tool = ShootToolSelection::Tool::timelapse,
      .body = ShootPreviewBody::none,
      .playbackSeconds = figures.frames > 0 && figures.clipSeconds > 0 ? figures.clipSeconds : seconds,
      .showDateLabels = false,
  };
}

// The frames come as a separate argument because buildTimelapseSelection leaves frameCount unset.
// Playback is written with six decimals, so smaller differences do not show.
std::string timelapseSelectionSignature(const ShootToolSelection& selection, int frames) {
  return std::to_string(selection.start.millisecondsSinceEpoch()) + ":" +
         std::to_string(selection.end.millisecondsSinceEpoch()) + ":" +
         std::to_string(selection.playbackSeconds.value_or(0)) + ":" + std::to_string(frames);
}

std::optional<double> timelapseWindowMinutes(std::int64_t windowMicroseconds) {
  const std::int64_t seconds = windowMicroseconds / 1'000'000;
  if (seconds <= 0) return std::nullopt;
  // A window of 90 s is 1.5 minutes and rounds to 2; one of 20 s rounds to 0 and is raised to 1.
  return std::max(std::round(static_cast<double>(seconds) / 60), 1.0);
}

}  // namespace orvane::planning
