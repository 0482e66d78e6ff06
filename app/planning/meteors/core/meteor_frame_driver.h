#pragma once

#include <cstdint>
#include <optional>

#include "base/date_time.h"
#include "planning/meteors/core/meteor_animator.h"

namespace orvane::planning {

// How the simulation runs this frame, as the viewfinder resolves it.
enum class MeteorPlayback { off, realTime, accelerated };

// What one viewfinder frame hands the meteor simulation.
struct MeteorFrameInputs {
  MeteorPlayback playback = MeteorPlayback::off;
  bool accumulate = false;                  // the meteor panel's accumulate switch
  std::optional<double> accumulationHours;  // absent: all night
  const MeteorShowerRecord* shower = nullptr;  // the shower chosen in the meteor panel
  base::DateTime planningTime;
  double latitude = 0;
  double longitude = 0;
  std::optional<double> skyBrightness;  // mcd/m² at the planning place
  std::int32_t displayOffsetSeconds = 0;
  ViewCone cone;
  double openSky = 1;  // the cone's open-sky share, 0.01..1
  double elapsedSeconds = 0;
  std::int64_t wallClockMs = 0;
};

// One frame of the meteor simulation: resets on a change of mode, switch or
// hours, on a planning-time jump of more than 60 s and when the overlay is
// off; then accumulates or ticks live. True when the sky must repaint.
bool meteorFrameDriver(const MeteorFrameInputs& frame);

}  // namespace orvane::planning
