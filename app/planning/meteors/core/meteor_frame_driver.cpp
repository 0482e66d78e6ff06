/*
 * Advances the meteor simulation by one frame on the shared animator and simulation state, and
 * reports whether the sky has to be drawn again. Changes of settings are handled first, then the
 * off state, then jumps in planning time. Only after that are the radiant and rate updated,
 * because both the accumulating and the live branch read them from the state. The animator's
 * change counter, compared with the value stored by the previous frame, decides the answer.
 */
#include "planning/meteors/core/meteor_frame_driver.h"

#include <cstdlib>
#include <string>

namespace orvane::planning {

namespace {

const char* playbackName(MeteorPlayback playback) {
  switch (playback) {
    case MeteorPlayback::off:
      return "off";
    case MeteorPlayback::realTime:
      return "realTime";
    case MeteorPlayback::accelerated:
      return "accelerated";
  }
  return "off";
}

}  // namespace

bool meteorFrameDriver(const MeteorFrameInputs& frame) {
  MeteorAnimator& animator = meteorAnimator();
  MeteorSimulationState& state = meteorSimulationState();
  const bool accumulationActive = frame.accumulate && frame.playback != MeteorPlayback::off;

  // Four accumulated hours in real time give "realTime|1|4.000000"; "all" keeps an absent span
  // apart from any number.
  const std::string key = std::string(playbackName(frame.playback)) + "|" + (frame.accumulate ? "1" : "0") + "|" +
                          (frame.accumulationHours ? std::to_string(*frame.accumulationHours) : "all");
  if (key != state.frameKey) {
    state.frameKey = key;
    state.accumulationKey.clear();
    state.accumulationCone.reset();
    resetAnimator(animator);
  }

  if (!frame.shower || frame.playback == MeteorPlayback::off) {
    // Everything back to its start; the sky repaints when it held streaks,
    // also those a mode switch cleared just above.
    resetAnimator(animator);
    const bool hadStreaks = animator.changeCounter != state.lastSeenChange;
    animator.capacity = MeteorAnimator::kLiveCapacity;
    // The key has to outlive the state reset: with an empty key the next off frame would count as
    // a change of mode.
    std::string keptKey = std::move(state.frameKey);
    resetMeteorSimulationState();
    state.frameKey = std::move(keptKey);
    state.lastSeenChange = animator.changeCounter;
    return hadStreaks;
  }

  const std::int64_t planningMs = frame.planningTime.millisecondsSinceEpoch();
  // The distance is taken from the previous frame in either direction, so steady small steps never
  // add up to a jump. Exactly 60,000 ms still passes, and a frame without a predecessor has
  // nothing to compare.
  if (state.previousPlanningMs && std::llabs(planningMs - *state.previousPlanningMs) > 60'000) {
    resetAnimator(animator);
    state.accumulationKey.clear();
  }
  state.previousPlanningMs = planningMs;
  state.frameCone = frame.cone;
  state.openSky = frame.openSky;

  updateRadiantAndRate(*frame.shower, frame.planningTime, frame.latitude, frame.longitude, frame.skyBrightness,
                       frame.wallClockMs);
  if (accumulationActive) {
    accumulateForView(*frame.shower, state.radiant, frame.cone, frame.planningTime,
                      {.latitude = frame.latitude,
                       .longitude = frame.longitude,
                       .skyBrightness = frame.skyBrightness,
                       .accumulationHours = frame.accumulationHours,
                       .displayOffsetSeconds = frame.displayOffsetSeconds},
                      frame.openSky);
  } else {
    animator.capacity = MeteorAnimator::kLiveCapacity;
    const LiveFrameRate rate = liveFrameRate(state.visibleRate, frame.cone, frame.openSky,
                                             frame.playback == MeteorPlayback::accelerated);
    state.timeScale = rate.timeScale;
    state.accumulatedShown = 0;
    state.accumulationCapped = false;
    tickLive(animator, frame.cone, state.radiant, *frame.shower, frame.elapsedSeconds, rate.ratePerHour);
  }

  const bool unchanged = animator.changeCounter == state.lastSeenChange;
  state.lastSeenChange = animator.changeCounter;
  // Live streaks need a repaint on every frame, even with an unchanged counter. An accumulated
  // picture, or a live sky without streaks, is repainted only when the counter has moved.
  return !(unchanged && (accumulationActive || animator.streaks.empty()));
}

}  // namespace orvane::planning
