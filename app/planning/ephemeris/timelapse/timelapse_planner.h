#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "common/context/sun_event_timeline.h"
#include "common/sky/timelapse_windows.h"
#include "planning/ephemeris/timelapse/timelapse_planner_state.h"

namespace orvane::platform {
class Preferences;
}

namespace orvane::planning {

// What the planner reads of the planning context: the planning time P as the
// display zone's wall clock, the planning place, and the day's timeline.
struct TimelapsePlanningInputs {
  base::DateTime planning;
  double latitude = 0;
  double longitude = 0;
  const common::SunEventTimeline* timeline = nullptr;
};
// The inputs of the process's planning context.
TimelapsePlanningInputs currentTimelapseInputs();

// The built-in band of a Sun or Moon preset; dayToNight and nightToDay read
// the night Sun altitude setting now. None for the other presets.
std::optional<common::TimelapseScenarioRecord> timelapseAngleBand(TimelapsePreset preset);
// The band with the tab's override angles, when it has any.
std::optional<common::TimelapseScenarioRecord> timelapseBandWithOverrides(const TimelapsePlannerState& state,
                                                                          TimelapsePreset preset);
// The built-in start and end altitudes of the preset's band.
std::optional<BandAngles> builtInBandAngles(TimelapsePreset preset);

// The computed window of a preset for the planning day, or none (core
// presets without a dark crossing, eclipses not found). Fills the eclipse cache.
std::optional<common::TimeWindow> defaultTimelapseWindow(TimelapsePlannerState& state,
                                                         const TimelapsePlanningInputs& inputs,
                                                         TimelapsePreset preset);
// The effective edges: the custom one, else the computed one; an end before a
// known start is normalised.
std::optional<base::DateTime> timelapseWindowStart(TimelapsePlannerState& state, const TimelapsePlanningInputs& inputs);
std::optional<base::DateTime> timelapseWindowEnd(TimelapsePlannerState& state, const TimelapsePlanningInputs& inputs);
// Both edges when both are known.
std::optional<common::TimeWindow> effectiveTimelapseWindow(TimelapsePlannerState& state,
                                                           const TimelapsePlanningInputs& inputs);

// The moment of the preset's event that the shoot tools mark, or none.
std::optional<base::DateTime> timelapseKeyFrame(TimelapsePlannerState& state, const TimelapsePlanningInputs& inputs);

// The core start angle of a core preset, 0 when not set.
double mwcStartAngle(const TimelapsePlannerState& state, TimelapsePreset preset);

// The eclipse window for the planning day and place, cached by key.
std::optional<EclipseWindow> findEclipseWindow(TimelapsePlannerState& state, const TimelapsePlanningInputs& inputs,
                                                 bool lunar);
// The eclipse of the planning day (searched from a day before) or the next
// one, as wall-clock values; none when the search fails.
std::optional<EclipseWindow> searchEclipseWindow(bool lunar, LunarEclipseShadow shadow, const base::DateTime& planning,
                                               double latitude, double longitude);
// A lunar window cut to the Moon being up: the end moves to moonset when the
// Moon sets during it, else the start to moonrise when it rises during it.
EclipseWindow clipEclipseToMoonUp(const EclipseWindow& window, double latitude, double longitude);

// The stored texts of the tab (none: not stored).
struct StoredTimelapsePrefs {
  std::optional<std::string> preset;
  std::optional<std::string> lunarShadow;
  std::optional<std::string> customStart;
  std::optional<std::string> customEnd;
  std::optional<std::string> angles;
  std::optional<std::string> mwcAngles;
};
StoredTimelapsePrefs readTimelapsePrefs(const platform::Preferences& preferences);
// Restores the stored choices over the state, entry by entry.
void applyLoadedTimelapsePrefs(TimelapsePlannerState& state, const StoredTimelapsePrefs& stored);
// The texts to store for the state; no custom edge means its key is removed.
StoredTimelapsePrefs timelapsePrefsOf(const TimelapsePlannerState& state);
// Marks the state touched and writes its choices.
void saveTimelapsePrefs(TimelapsePlannerState& state, platform::Preferences& preferences);

// Edits of the choices (the caller rebuilds and saves).
void chooseTimelapsePreset(TimelapsePlannerState& state, TimelapsePreset preset);
void setBandOverride(TimelapsePlannerState& state, TimelapsePreset preset, double start, double end);
void setMwcStartAngle(TimelapsePlannerState& state, TimelapsePreset preset, double angle);
// `computedDefault` is the core altitude two hours from the crossing.
void setMwcEndAltitude(TimelapsePlannerState& state, TimelapsePreset preset, double altitude, double computedDefault);
void setMultiDayEdge(TimelapsePlannerState& state, const base::DateTime& date, bool isStart);

// The core's altitude two hours after (rising) or before the crossing of the
// preset's start angle, rounded to a degree; none without a crossing.
std::optional<double> mwcEndAltitudeDefault(const TimelapsePlannerState& state, const TimelapsePlanningInputs& inputs,
                                            TimelapsePreset preset);

// What a shoot tool is opened with.
struct TimelapseShootOptions {
  std::optional<base::DateTime> start;
  std::optional<base::DateTime> end;
  TimelapsePreset secondPreset = TimelapsePreset::dayToNight;
  std::optional<base::DateTime> shootKeyTime;  // an instant of the display zone
  std::optional<TimelapsePreset> firstPreset;
  int shootValue = 0;
  std::optional<int> dayCount;
};
TimelapseShootOptions timelapseShootOptions(TimelapsePlannerState& state, const TimelapsePlanningInputs& inputs,
                                            ShootTool tool);

}  // namespace orvane::planning
