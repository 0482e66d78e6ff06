#pragma once

#include <map>
#include <optional>
#include <string>

#include "common/context/core/scale_step_profile.h"
#include "common/state/coalesced_notifier.h"
#include "home/date_time/core/slider_mode.h"

namespace orvane::home {

// How far the home date-time panel is opened: its scale step (0 fully open ..
// 4 collapsed, only the time row showing), its slider position (0 the slider
// row shown .. 1 hidden), the time unit of its strip and the step profile on
// whose stops the step rests.
// One for the process; the home page moves it from the user's drags and
// taps. Every change notifies, coalesced. UI thread only.
class TimeSliderState : public common::CoalescedNotifier {
 public:
  static TimeSliderState& instance();
  TimeSliderState() = default;

  double scaleStep() const { return scaleStep_; }
  double sliderPosition() const { return sliderPosition_; }
  SliderMode sliderMode() const { return sliderMode_; }
  const common::ScaleStepProfile& stepProfile() const { return stepProfile_; }

  // Clamped to 0..4.
  void setTimeScaleStep(double step);
  // Clamped to 0..1.
  void setTimeSliderPosition(double position);
  void setSliderModeValue(SliderMode mode);
  // Installs a profile (without notifying); with `snap`, a step off the new
  // profile's stops moves to the nearest one.
  void setStepProfile(common::ScaleStepProfile profile, bool snap = true);
  // To the next stop up (`direction` >= 1) or down.
  void stepScaleStep(int direction);
  // Settles a dragged step with the drag's velocity (px/s) on its stop,
  // remembers it under the profile's key, and answers it.
  double settleScaleStep(double target, double velocity);
  // The panel's handle tap: to the next stop below; fully open, it first
  // shows the slider row, then collapses to the last stop.
  void stepDownOnTap();
  // The slider position to show while the handle is dragged beyond fully
  // open (`overflow`, the dragged step, below 0 only then): the drag pulls
  // the slider row out of view, except inside an open tools page.
  double positionWhileOverdragged(bool toolsPageOpen, double overflow) const;

  // The last settled step of each profile key, for the process.
  static std::map<std::string, double>& storedSteps();
  // The stored step of `key`; none without a key or value.
  static std::optional<double> storedStepFor(const std::optional<std::string>& key);
  // Remembers the step (clamped to 0..4) under the key, in memory at once and
  // in the preferences; nothing without a key.
  static void persistStep(const std::optional<std::string>& key, double step);

 private:
  double scaleStep_ = 4;
  double sliderPosition_ = 0;
  SliderMode sliderMode_ = SliderMode::hour;
  common::ScaleStepProfile stepProfile_{};
};

}  // namespace orvane::home
