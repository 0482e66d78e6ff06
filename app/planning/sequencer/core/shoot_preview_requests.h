#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "planning/sequencer/core/shoot_tool_selection.h"

namespace orvane::planning {

// The viewfinder plays the planning time from start to end over
// playbackSeconds; the three flags steer the playback.
struct TimelapsePreviewRequest {
  // One higher than the previous timelapse request of the process.
  int number = 0;
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
  double playbackSeconds = 10;
  ShootPreviewBody body = ShootPreviewBody::none;
  std::optional<int> frameCount;
  bool stopAtEnd = false;
  bool keepAfterStop = false;
  // Moves the planning time to the start and plays as soon as it arrives.
  bool playOnArrival = false;

  friend bool operator==(const TimelapsePreviewRequest&, const TimelapsePreviewRequest&) = default;
};

struct SequencePreviewRequest {
  base::DateTime start;
  double intervalSeconds = 60;
  int frameCount = 2;
  std::optional<std::vector<base::DateTime>> frameTimes;
  // Always off from the tool selection; the viewfinder's own sequences set it.
  bool autoPlay = false;
  bool docked = false;

  friend bool operator==(const SequencePreviewRequest&, const SequencePreviewRequest&) = default;
};

struct MultiDayPreviewRequest {
  base::DateTime start;
  base::DateTime end;
  int days = 1;
  MultiDayBodyKind bodyKind = MultiDayBodyKind::sun;
  std::string bodyName;
  bool showDateLabels = false;
  bool docked = false;

  friend bool operator==(const MultiDayPreviewRequest&, const MultiDayPreviewRequest&) = default;
};

// The playback length of a timelapse preview: 10 s when none is given,
// clamped to 1..600 s.
double timelapsePlaybackSeconds(std::optional<double> playbackSeconds);

// The requests of a selection; `number` is the timelapse request's number.
TimelapsePreviewRequest timelapsePreviewRequestOf(const ShootToolSelection& selection, bool docked, int number);
SequencePreviewRequest sequencePreviewRequestOf(const ShootToolSelection& selection, bool docked);
MultiDayPreviewRequest multiDayPreviewRequestOf(const ShootToolSelection& selection, bool docked);

}  // namespace orvane::planning
