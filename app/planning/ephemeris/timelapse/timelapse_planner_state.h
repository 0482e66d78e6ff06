#pragma once

#include <map>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "planning/ephemeris/timelapse/core/timelapse_angle_texts.h"
#include "planning/ephemeris/timelapse/core/timelapse_preset.h"

namespace orvane::planning {

// An eclipse as the planner frames it: first contact (or the shadow's edge),
// maximum and last contact, as wall-clock values of the display zone.
struct EclipseWindow {
  base::DateTime start;
  base::DateTime maximum;
  base::DateTime end;

  friend bool operator==(const EclipseWindow&, const EclipseWindow&) = default;
};

// The state of one timelapse tab.
struct TimelapsePlannerState {
  TimelapsePreset preset = TimelapsePreset::dayToNight;
  LunarEclipseShadow lunarShadow = LunarEclipseShadow::umbra;
  // Edges the user set; they override the computed ones.
  std::optional<base::DateTime> customStart;
  std::optional<base::DateTime> customEnd;
  BandOverrideMap customWindows;
  // Core altitude at which a core preset's window begins (rise) or ends (set); absent is 0.
  CoreAngleMap coreOffsets;
  // Core altitude at the other edge; absent is the computed default.
  CoreAngleMap mwcEndAltitudes;
  // Eclipse windows by eclipseCacheKey; a search that found nothing is kept as none.
  std::map<std::string, std::optional<EclipseWindow>> eclipseWindows;
  // Set by every save: a stored state arriving later is then ignored.
  bool choicesChanged = false;
};

}  // namespace orvane::planning
