/*
 * Translates the slider mode into what the strip needs: its time span, its label spacing, its
 * calendar unit and the size of a step. It also provides the two times that strip code works from,
 * the displayed wall clock and the starting point of a step. Nothing is stored here; mode,
 * settings and planning time are read anew at each call.
 */
#include "home/date_time/strip/strip_modes.h"

#include "common/context/planning_context.h"
#include "common/context/planning_dates.h"
#include "common/settings/ephemeris_settings.h"
#include "home/date_time/time_slider_state.h"

namespace orvane::home {

namespace {

// Shared by the window and the label plan, so both switch to the finer scale on the same setting.
bool showsFractions() { return common::ephemerisSetting("fractionDigits") >= 1; }

}  // namespace

base::Duration stripWindowForMode(SliderMode mode) {
  switch (mode) {
    case SliderMode::hour:
      return base::Duration::hours(12);
    case SliderMode::minute:
      return base::Duration::minutes(12);
    case SliderMode::second:
      // Either span holds six label steps: 1.2 s at 200 ms, or 12 s at 2 s.
      return showsFractions() ? base::Duration::milliseconds(1200) : base::Duration::seconds(12);
    case SliderMode::day:
    case SliderMode::month:
    case SliderMode::year:
      break;
  }
  // The calendar modes leave the switch without a return and end here.
  return base::Duration::days(7);
}

bool isTimeOfDayMode(SliderMode mode) {
  return mode == SliderMode::hour || mode == SliderMode::minute || mode == SliderMode::second;
}

StripTickPlan stripTickPlan(SliderMode mode) {
  switch (mode) {
    case SliderMode::minute:
      return {StripLabelStep::evenMinutes};
    case SliderMode::second:
      return {showsFractions() ? StripLabelStep::fifthsOfSecond : StripLabelStep::evenSeconds};
    default:
      return {StripLabelStep::hour};
  }
}

CalendarUnit calendarUnitOf(SliderMode mode) {
  if (mode == SliderMode::month) return CalendarUnit::month;
  if (mode == SliderMode::year) return CalendarUnit::year;
  return CalendarUnit::day;
}

base::DateTime shiftBySliderUnits(const base::DateTime& d, SliderMode mode, std::int64_t n) {
  switch (mode) {
    case SliderMode::second:
      return d.add(base::Duration::seconds(n));
    case SliderMode::minute:
      return d.add(base::Duration::minutes(n));
    case SliderMode::hour:
      return d.add(base::Duration::hours(n));
    case SliderMode::day:
    case SliderMode::month:
    case SliderMode::year:
      break;
  }
  // Calendar units vary in length, so these modes cannot be expressed as a fixed duration.
  return shiftByCalendarUnits(d, calendarUnitOf(mode), n);
}

base::DateTime shiftBySliderUnits(const base::DateTime& d, std::int64_t n) {
  return shiftBySliderUnits(d, TimeSliderState::instance().sliderMode(), n);
}

base::DateTime stripWallClock(const base::DateTime& instant) {
  // The instant's microsecond field is added to the converted wall clock, which gives the strip
  // its microsecond precision.
  return common::planningWallClock(instant).add(base::Duration::microseconds(instant.microsecond()));
}

base::DateTime referenceTimeForStep() {
  common::PlanningContext& context = common::PlanningContext::instance();
  // Taking the pending time lets quick steps add up: two steps of +1 h from 10:00 reach 12:00 even
  // if 11:00 has not been applied yet.
  if (const std::optional<base::DateTime>& pending = context.pendingPlanningTime()) return *pending;
  return context.currentPlanningTime();
}

}  // namespace orvane::home
