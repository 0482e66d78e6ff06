/*
 * Turns a tool selection into one of three preview requests, filling in defaults for absent
 * values. The selection's tool field is not read here, so the caller has to choose the matching
 * function. Only the timelapse request turns `docked` into playback flags; the other two carry it
 * as it is.
 */
#include "planning/sequencer/core/shoot_preview_requests.h"

#include <algorithm>
#include <cmath>

namespace orvane::planning {
namespace {

constexpr double kDaySeconds = 86400;
constexpr int kMaxPreviewDays = 7;

}  // namespace

double timelapsePlaybackSeconds(std::optional<double> playbackSeconds) {
  const double clamped = std::clamp(playbackSeconds.value_or(10.0), 1.0, 600.0);
  // A not-a-number length passes the clamp unchanged.
  return clamped > 0 ? clamped : 1.0;
}

// A docked request is kept after stopping and neither stops at the end nor plays on arrival; an
// undocked one has all three the other way round.
TimelapsePreviewRequest timelapsePreviewRequestOf(const ShootToolSelection& selection, bool docked, int number) {
  return {.number = number,
          .startMs = selection.start.millisecondsSinceEpoch(),
          .endMs = selection.end.millisecondsSinceEpoch(),
          .playbackSeconds = timelapsePlaybackSeconds(selection.playbackSeconds),
          .body = selection.body,
          .frameCount = selection.frameCount,
          .stopAtEnd = !docked,
          .keepAfterStop = docked,
          .playOnArrival = !docked};
}

// The selection's end is not passed on: start, interval and frame count describe the sequence,
// with the frame times added when the selection has them.
SequencePreviewRequest sequencePreviewRequestOf(const ShootToolSelection& selection, bool docked) {
  return {.start = selection.start,
          .intervalSeconds = selection.spanSeconds.value_or(60.0),
          .frameCount = selection.frameCount.value_or(2),
          .frameTimes = selection.frameTimes,
          .autoPlay = false,
          .docked = docked};
}

MultiDayPreviewRequest multiDayPreviewRequestOf(const ShootToolSelection& selection, bool docked) {
  // A span of 30 hours is 1.25 days and rounds to 1; 40 hours is about 1.67 and rounds to 2.
  const double rounded = std::round(selection.spanSeconds.value_or(kDaySeconds) / kDaySeconds);
  // The clamp would let a not-a-number value through, and converting that to int is undefined, so
  // it is replaced first. The limit applies to the day count alone; start and end go out as
  // selected.
  const double days = std::isnan(rounded) ? 1.0 : std::clamp(rounded, 1.0, static_cast<double>(kMaxPreviewDays));
  return {.start = selection.start,
          .end = selection.end,
          .days = static_cast<int>(days),
          .bodyKind = selection.multiDayBody.value_or(MultiDayBodyKind::sun),
          .bodyName = selection.multiDayBodyName.value_or("Sun"),
          .showDateLabels = selection.showDateLabels,
          .docked = docked};
}

}  // namespace orvane::planning
