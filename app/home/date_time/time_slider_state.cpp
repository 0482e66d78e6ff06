/*
 * Holds how far the date-time panel is opened and remembers the settled step. The setters clamp,
 * compare and notify only on a change; the stepping methods look up a stop in the installed
 * profile and go through setTimeScaleStep. A settled drag and a handle tap also store the step
 * under the profile's key, while stepScaleStep does not.
 */
#include "home/date_time/time_slider_state.h"

#include <algorithm>
#include <cmath>

#include "platform/core/preferences.h"

namespace orvane::home {
namespace {

// A NaN counts as a change, so that it never sticks unnoticed.
bool changes(double stored, double next) { return std::isnan(next) || std::isnan(stored) || stored != next; }

}  // namespace

TimeSliderState& TimeSliderState::instance() {
  static TimeSliderState state;
  return state;
}

// NaN bypasses std::clamp, which needs ordered values. A step of 5.2 becomes 4, and notifies only
// if the step was not 4 already.
void TimeSliderState::setTimeScaleStep(double step) {
  const double clamped = std::isnan(step) ? step : std::clamp(step, 0.0, 4.0);
  if (!changes(scaleStep_, clamped)) return;
  scaleStep_ = clamped;
  notifyChanged();
}

void TimeSliderState::setTimeSliderPosition(double position) {
  const double clamped = std::isnan(position) ? position : std::clamp(position, 0.0, 1.0);
  if (!changes(sliderPosition_, clamped)) return;
  sliderPosition_ = clamped;
  notifyChanged();
}

void TimeSliderState::setSliderModeValue(SliderMode mode) {
  if (sliderMode_ == mode) return;
  sliderMode_ = mode;
  notifyChanged();
}

// The profile goes in first because the stop lookups read it. A snap that moves the step does
// notify.
void TimeSliderState::setStepProfile(common::ScaleStepProfile profile, bool snap) {
  stepProfile_ = std::move(profile);
  if (snap && !isOnValueStop(stepProfile_, scaleStep_)) setTimeScaleStep(nearestStop(stepProfile_, scaleStep_));
}

void TimeSliderState::stepScaleStep(int direction) {
  setTimeScaleStep(adjacentStop(stepProfile_, direction, scaleStep_));
}

double TimeSliderState::settleScaleStep(double target, double velocity) {
  const double settled = nearestStop(stepProfile_, target, velocity);
  setTimeScaleStep(settled);
  persistStep(stepProfile_.preferenceKey, scaleStep_);
  return settled;
}

// With stops 0, 2 and 4 and the slider position at 1, taps from step 4 lead to 2, to 0, then to
// slider position 0, then back to 4. The 0.001 margin keeps a rounding remnant from using up a
// tap.
void TimeSliderState::stepDownOnTap() {
  if (const std::optional<double> below = stopBelow(stepProfile_, scaleStep_)) {
    setTimeScaleStep(*below);
  } else if (sliderPosition_ > 0.001) {
    setTimeSliderPosition(0);
  } else {
    setTimeScaleStep(lastStop(stepProfile_));
  }
  persistStep(stepProfile_.preferenceKey, scaleStep_);
}

// Computes a position without storing it: 0.8 with an overflow of -0.3 gives 0.5. The negated test
// also sends a NaN overflow to the stored position.
double TimeSliderState::positionWhileOverdragged(bool toolsPageOpen, double overflow) const {
  if (toolsPageOpen || !(overflow < 0)) return sliderPosition_;
  return std::clamp(sliderPosition_ + overflow, 0.0, 1.0);
}

std::map<std::string, double>& TimeSliderState::storedSteps() {
  static std::map<std::string, double> steps;
  return steps;
}

std::optional<double> TimeSliderState::storedStepFor(const std::optional<std::string>& key) {
  if (!key) return std::nullopt;
  const auto found = storedSteps().find(*key);
  if (found == storedSteps().end()) return std::nullopt;
  return found->second;
}

void TimeSliderState::persistStep(const std::optional<std::string>& key, double step) {
  if (!key) return;
  const double clamped = std::clamp(step, 0.0, 4.0);
  storedSteps()[*key] = clamped;
  platform::Preferences::instance().setDouble(*key, clamped);
}

}  // namespace orvane::home
