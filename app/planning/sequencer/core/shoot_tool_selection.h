#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"

namespace orvane::planning {

// The body a timelapse or sequence preview shows moving.
enum class ShootPreviewBody { none, sun, moon };

// The kind of target a multi-day preview follows.
enum class MultiDayBodyKind { sun, moon, planet, comet };

// What a planning tool hands to the viewfinder preview when its "Preview in
// VR" action runs. Made at the moment of the action and not kept.
struct ShootToolSelection {
  enum class Tool { timelapse, sequence, multiDayEphemeris, panorama };

  base::DateTime start;
  base::DateTime end;
  Tool tool = Tool::panorama;
  ShootPreviewBody body = ShootPreviewBody::none;
  // Timelapse: how long the preview takes to play the span (the clip length).
  std::optional<double> playbackSeconds;
  // Sequence: seconds between frames; multi-day: the covered span in seconds.
  std::optional<double> spanSeconds;
  // Sequence: frames; multi-day: rows of the panel's table.
  std::optional<int> frameCount;
  std::optional<std::vector<base::DateTime>> frameTimes;
  // Where the planning clock goes when the selection is applied.
  std::optional<base::DateTime> anchorTime;
  std::optional<double> aimAzimuth;
  std::optional<double> aimAltitude;
  std::optional<MultiDayBodyKind> multiDayBody;
  std::optional<std::string> multiDayBodyName;
  bool showDateLabels = false;

  // The panorama planner's selection: start = end = `now`, nothing else.
  static ShootToolSelection defaultAt(const base::DateTime& now) { return {.start = now, .end = now}; }

  friend bool operator==(const ShootToolSelection&, const ShootToolSelection&) = default;
};

}  // namespace orvane::planning
