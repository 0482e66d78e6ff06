/*
 * Works out the shooting window and key moment of the selected timelapse preset, and loads, edits
 * and saves the choices behind them. A window edge comes from the custom edge in the planner state
 * if set, otherwise from the preset's angle band, core crossing, multi-day span or eclipse search.
 * Eclipse results are cached in that same state, which is why functions that merely look up a
 * window take it by mutable reference. The setters change only the state, and saveTimelapsePrefs
 * must follow to store a change. Times are display-zone wall clocks, converted to engine time only
 * around searches.
 */
#include "planning/ephemeris/timelapse/timelapse_planner.h"

#include <cmath>
#include <exception>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/eclipse_search.h"
#include "astronomy/engine/engine_errors.h"
#include "astronomy/engine/local_eclipse.h"
#include "astronomy/engine/rise_set_search.h"
#include "astronomy/engine/root_search.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/engine_date_time.h"
#include "common/context/planning_context.h"
#include "common/settings/ephemeris_settings.h"
#include "planning/ephemeris/timelapse/core/timelapse_window_rules.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::planning {

using base::DateTime;
using base::Duration;
using common::TimelapseBody;
using common::TimelapseScenarioRecord;
using common::TimeWindow;

namespace {

// These keys name the stored values, so changing one leaves the value saved under the old key
// unread.
constexpr const char* kPresetKey = "ephem_timelapse_preset";
constexpr const char* kShadowKey = "ephem_timelapse_lunar_shadow";
constexpr const char* kCustomStartKey = "ephem_timelapse_custom_start";
constexpr const char* kCustomEndKey = "ephem_timelapse_custom_end";
constexpr const char* kAnglesKey = "ephem_timelapse_angles";
constexpr const char* kMwcAnglesKey = "ephem_timelapse_mwc_angles";

// How far either side of the global maximum a solar window reaches when the
// local contacts cannot be computed, minutes.
constexpr double kSolarFallbackMinutes = 100;

// Engine results pass through here before they meet planning times, so that both sides of a
// comparison are display-zone clock readings.
DateTime wallClockOf(const astro::AstroTime& time) {
  return common::displayClockAt(astro::astroTimeToDateTime(time));
}

std::optional<DateTime> parseStoredDateTime(const std::optional<std::string>& text) {
  // Missing and empty text both mean that no custom edge is set.
  if (!text || text->empty()) return std::nullopt;
  return DateTime::tryParse(*text);
}

std::optional<EclipseWindow> lunarWindowFrom(const astro::AstroTime& from, LunarEclipseShadow shadow, double latitude,
                                             double longitude) {
  const astro::LunarEclipseInfo eclipse = astro::searchLunarEclipse(from);
  // A penumbral eclipse has no partial phase, so its partial semi-duration is 0 and the penumbral
  // one is used even when umbra was chosen. Otherwise the window would have no length.
  const double semi = shadow == LunarEclipseShadow::umbra && eclipse.semiDurationPartial > 0
                          ? eclipse.semiDurationPartial
                          : eclipse.semiDurationPenumbral;
  const DateTime maximum = wallClockOf(eclipse.peak);
  const Duration half = minutesToDuration(semi);
  // The window is symmetric about the peak: a semi-duration of 100 minutes gives 200 minutes in
  // all, before the part with the Moon down is cut off.
  return clipEclipseToMoonUp({maximum - half, maximum, maximum + half}, latitude, longitude);
}

// The local contacts of the solar eclipse whose global maximum is given: the
// place's own greatest eclipse near it, and its first and last contact.
std::optional<astro::LocalSolarEclipseInfo> localSolarEclipseSummary(const astro::AstroTime& globalMaximum,
                                                                     const astro::Observer& observer) {
  // The local peak is sought within 0.2 days, or 4.8 hours, either side of the global one, because
  // the shadow passes different places at different times.
  const std::optional<astro::AstroTime> peak = astro::searchRoot(
      astro::addDays(globalMaximum, -0.2), astro::addDays(globalMaximum, 0.2),
      [&observer](const astro::AstroTime& time) { return astro::localMoonShadowSlope(observer, time); }, 1.0);
  if (!peak) return std::nullopt;
  const astro::ShadowInfo shadow = astro::localMoonShadow(*peak, observer);
  // With the shadow axis farther away than the penumbra's radius, the place sees no eclipse.
  // Written as a negation, the test also rejects NaN.
  if (!(shadow.axisDistance < shadow.penumbraRadius)) return std::nullopt;
  return astro::localEclipse(shadow, observer);
}

std::optional<EclipseWindow> solarWindowFrom(const astro::AstroTime& from, double latitude, double longitude) {
  const astro::GlobalSolarEclipseInfo eclipse = astro::searchGlobalSolarEclipse(from);
  // Only engine errors are caught here, and they lead to the approximate window below, as does a
  // place without local contacts. Other exceptions pass on to searchEclipseWindow, which turns
  // them into no eclipse.
  try {
    if (const auto local = localSolarEclipseSummary(eclipse.peak, astro::Observer{latitude, longitude, 0})) {
      return EclipseWindow{wallClockOf(local->partialBegin.time), wallClockOf(local->peak.time),
                           wallClockOf(local->partialEnd.time)};
    }
  } catch (const astro::AstroEngineError& error) {
    platform::logLine(std::string("timelapse: local solar eclipse contacts: ") + error.what());
  }
  const DateTime maximum = wallClockOf(eclipse.peak);
  const Duration half = minutesToDuration(kSolarFallbackMinutes);
  // Reaches 100 minutes either side of the global maximum, so 200 minutes in all.
  return EclipseWindow{maximum - half, maximum, maximum + half};
}

std::optional<EclipseWindow> eclipseWindowFrom(bool lunar, LunarEclipseShadow shadow, const DateTime& wallClock,
                                               double latitude, double longitude) {
  const astro::AstroTime from = common::astroTimeOfDisplayWallClock(wallClock);
  return lunar ? lunarWindowFrom(from, shadow, latitude, longitude) : solarWindowFrom(from, latitude, longitude);
}

// The pointer refers to an event inside the timeline, so it must not be kept longer than the
// timeline. Null means that the preset has no rise or set event of its own, as with dayToNight.
const common::DayEvent* keyFrameEvent(const common::SunEventTimeline& timeline, TimelapsePreset preset) {
  switch (preset) {
    case TimelapsePreset::sunrise: return &timeline.sunrise();
    case TimelapsePreset::sunset: return &timeline.sunset();
    case TimelapsePreset::moonrise: return &timeline.moonrise();
    case TimelapsePreset::moonset: return &timeline.moonset();
    default: return nullptr;
  }
}

std::optional<double> mapValue(const CoreAngleMap& map, TimelapsePreset preset) {
  const auto found = map.find(preset);
  return found == map.end() ? std::nullopt : std::optional<double>(found->second);
}

}  // namespace

TimelapsePlanningInputs currentTimelapseInputs() {
  common::PlanningContext& context = common::PlanningContext::instance();
  common::SkyBodyPositions& positions = context.skyBodyPositions();
  // The timeline is borrowed from the shared planning context, so the inputs hold its address but
  // do not own it.
  return {common::displayClockAt(base::ZonedDateTime(positions.time())), positions.latitude(), positions.longitude(),
          &context.sunEventTimeline()};
}

std::optional<TimelapseScenarioRecord> timelapseAngleBand(TimelapsePreset preset) {
  // The night altitude is a user setting read on each call, so the two day and night bands follow
  // it: with -18, dayToNight runs from 0 to -18 and nightToDay from -18 to 0.
  const double night = common::ephemerisSetting("nightSunAltitude");
  switch (preset) {
    case TimelapsePreset::dayToNight: return TimelapseScenarioRecord{TimelapseBody::sun, false, 0, night};
    case TimelapsePreset::nightToDay: return TimelapseScenarioRecord{TimelapseBody::sun, true, night, 0};
    case TimelapsePreset::sunrise: return TimelapseScenarioRecord{TimelapseBody::sun, true, -6, 6};
    case TimelapsePreset::sunset: return TimelapseScenarioRecord{TimelapseBody::sun, false, 6, -6};
    case TimelapsePreset::moonrise: return TimelapseScenarioRecord{TimelapseBody::moon, true, 0, 6};
    case TimelapsePreset::moonset: return TimelapseScenarioRecord{TimelapseBody::moon, false, 6, 0};
    default: return std::nullopt;
  }
}

std::optional<BandAngles> builtInBandAngles(TimelapsePreset preset) {
  const std::optional<TimelapseScenarioRecord> band = timelapseAngleBand(preset);
  // Presets without a band give none, which makes parseBandOverrideText drop their entries and
  // setBandOverride ignore them.
  if (!band) return std::nullopt;
  return BandAngles{band->startAltitude, band->endAltitude};
}

std::optional<TimelapseScenarioRecord> timelapseBandWithOverrides(const TimelapsePlannerState& state,
                                                                  TimelapsePreset preset) {
  std::optional<TimelapseScenarioRecord> band = timelapseAngleBand(preset);
  if (!band) return std::nullopt;
  // An override replaces both altitudes together; the body and the rising or setting direction
  // stay those of the built-in band.
  if (const auto found = state.customWindows.find(preset); found != state.customWindows.end()) {
    band->startAltitude = found->second.start;
    band->endAltitude = found->second.end;
  }
  return band;
}

double mwcStartAngle(const TimelapsePlannerState& state, TimelapsePreset preset) {
  // A missing entry means 0, which is why setMwcStartAngle and the stored text leave zeros out.
  return mapValue(state.coreOffsets, preset).value_or(0.0);
}

std::optional<TimeWindow> defaultTimelapseWindow(TimelapsePlannerState& state, const TimelapsePlanningInputs& inputs,
                                                 TimelapsePreset preset) {
  const DateTime& p = inputs.planning;
  // Band presets are settled here first, so the switch below only has to deal with the core,
  // multi-day and eclipse presets.
  if (const std::optional<TimelapseScenarioRecord> band = timelapseBandWithOverrides(state, preset)) {
    const common::SunEventTimeline& timeline = *inputs.timeline;
    return TimeWindow{common::scenarioEdgeTime(timeline, *band, band->startAltitude, p),
                      common::scenarioEdgeTime(timeline, *band, band->endAltitude, p + Duration::hours(2))};
  }
  switch (preset) {
    case TimelapsePreset::mwcRise:
    case TimelapsePreset::mwcSet:
      return common::coreWindow(*inputs.timeline, preset == TimelapsePreset::mwcRise, mwcStartAngle(state, preset),
                                mapValue(state.mwcEndAltitudes, preset));
    case TimelapsePreset::multiDay: {
      const MultiDaySpan span = defaultMultiDaySpan(p);
      return TimeWindow{span.start, span.end};
    }
    case TimelapsePreset::solarEclipse:
    case TimelapsePreset::lunarEclipse: {
      const std::optional<EclipseWindow> eclipse =
          findEclipseWindow(state, inputs, preset == TimelapsePreset::lunarEclipse);
      if (!eclipse) return std::nullopt;
      return TimeWindow{eclipse->start, eclipse->end};
    }
    default: return std::nullopt;
  }
}

std::optional<DateTime> timelapseWindowStart(TimelapsePlannerState& state, const TimelapsePlanningInputs& inputs) {
  // A custom start is returned before any default is computed, so no sky search runs for it.
  if (state.customStart) return state.customStart;
  const std::optional<TimeWindow> window = defaultTimelapseWindow(state, inputs, state.preset);
  if (!window) return std::nullopt;
  return window->start;
}

std::optional<DateTime> timelapseWindowEnd(TimelapsePlannerState& state, const TimelapsePlanningInputs& inputs) {
  std::optional<DateTime> end = state.customEnd;
  if (!end) {
    const std::optional<TimeWindow> window = defaultTimelapseWindow(state, inputs, state.preset);
    if (!window) return std::nullopt;
    end = window->end;
  }
  // The two edges can come from different sources, so a custom start may lie after a computed end.
  // With a start of 22:00 and an end of 20:00 on the same date, an intraday preset ends at 23:00
  // and multiDay at 22:00 on the next date. Without a start the end is returned unchanged.
  if (const std::optional<DateTime> start = timelapseWindowStart(state, inputs)) {
    return normaliseWindowEnd(*start, *end, timelapseShootScale(state.preset) == ShootScale::days);
  }
  return end;
}

std::optional<TimeWindow> effectiveTimelapseWindow(TimelapsePlannerState& state, const TimelapsePlanningInputs& inputs) {
  // With no custom edges the default window is worked out three times, once for the start and
  // twice for the end. For eclipses the cache answers the repeats.
  const std::optional<DateTime> start = timelapseWindowStart(state, inputs);
  const std::optional<DateTime> end = timelapseWindowEnd(state, inputs);
  if (!start || !end) return std::nullopt;
  return TimeWindow{*start, *end};
}

std::optional<DateTime> timelapseKeyFrame(TimelapsePlannerState& state, const TimelapsePlanningInputs& inputs) {
  const TimelapsePreset preset = state.preset;
  // The key moment depends on the preset and the sky, not on custom edges, so it can fall outside
  // a custom window.
  if (const common::DayEvent* event = keyFrameEvent(*inputs.timeline, preset)) {
    // An empty event means that the timeline has no such rise or set, so there is no key moment
    // either.
    if (event->isEmpty()) return std::nullopt;
    return event->time;
  }
  if (isCoreTimelapsePreset(preset)) {
    return common::coreCrossingTime(*inputs.timeline, preset == TimelapsePreset::mwcRise,
                                    mwcStartAngle(state, preset));
  }
  if (isEclipseTimelapsePreset(preset)) {
    const std::optional<EclipseWindow> eclipse =
        findEclipseWindow(state, inputs, preset == TimelapsePreset::lunarEclipse);
    if (!eclipse) return std::nullopt;
    return eclipse->maximum;
  }
  // The dayToNight, nightToDay and multiDay presets end here, without a key moment.
  return std::nullopt;
}

std::optional<EclipseWindow> findEclipseWindow(TimelapsePlannerState& state, const TimelapsePlanningInputs& inputs,
                                                 bool lunar) {
  const std::string key =
      eclipseCacheKey(lunar, state.lunarShadow, inputs.planning, inputs.latitude, inputs.longitude);
  // The test is for the entry, not its value, so a cached "no eclipse" is returned without another
  // search. A change of date, place cell or lunar shadow makes a new key, so old entries need no
  // clearing.
  if (const auto found = state.eclipseWindows.find(key); found != state.eclipseWindows.end()) return found->second;
  std::optional<EclipseWindow> window =
      searchEclipseWindow(lunar, state.lunarShadow, inputs.planning, inputs.latitude, inputs.longitude);
  state.eclipseWindows.emplace(key, window);
  return window;
}

std::optional<EclipseWindow> searchEclipseWindow(bool lunar, LunarEclipseShadow shadow, const DateTime& planning,
                                               double latitude, double longitude) {
  try {
    // Starting one day early catches an eclipse already under way or past its maximum at the
    // planning time, which a search from that time could miss.
    const std::optional<EclipseWindow> before =
        eclipseWindowFrom(lunar, shadow, addCalendarDays(planning, -1), latitude, longitude);
    if (before && eclipseCoversPlanningDay(planning, before->end, before->maximum, before->start)) return before;
    // This gives the next eclipse after the planning time, however far ahead. For planning on 10
    // March, an August eclipse found from 9 March does not cover the day, and this second search
    // supplies the answer.
    return eclipseWindowFrom(lunar, shadow, planning, latitude, longitude);
  } catch (const std::exception& error) {
    // A failed search counts as no eclipse; the cache keeps that answer.
    platform::logLine(std::string("timelapse: ") + (lunar ? "lunar" : "solar") + " eclipse search: " + error.what());
    return std::nullopt;
  }
}

// Cuts off the part of the window in which the Moon is below the horizon, moving at most one edge.
// The maximum keeps its time.
EclipseWindow clipEclipseToMoonUp(const EclipseWindow& window, double latitude, double longitude) {
  const auto moonAltitude = [&](const DateTime& t) {
    return astro::moonAltitudeAt(astro::astroTimeToEpochMillis(common::astroTimeOfDisplayWallClock(t)), latitude,
                                 longitude);
  };
  const astro::Observer observer{latitude, longitude, 0};
  // The window's length in days, which limits the rise and set searches to the window: six hours
  // give 0.25.
  const double days = static_cast<double>(window.end.difference(window.start).inMicroseconds()) / 86'400e6;
  const astro::AstroTime from = common::astroTimeOfDisplayWallClock(window.start);
  EclipseWindow clipped = window;
  const double atStart = moonAltitude(window.start);
  // An altitude that is NaN is treated as Moon up; if the end is NaN as well, its comparison is
  // false and the window stays whole.
  if (atStart > 0 || std::isnan(atStart)) {
    if (moonAltitude(window.end) <= 0) {
      // Up at the start and down at the end means the Moon sets in between, and the window then
      // ends at that moment.
      if (const auto set = astro::searchRiseSet(astro::Body::Moon, observer, astro::Direction::Set, from, days)) {
        clipped.end = wallClockOf(*set);
      }
    }
  } else if (const auto rise = astro::searchRiseSet(astro::Body::Moon, observer, astro::Direction::Rise, from, days)) {
    // The Moon was down at the start, so the window begins at moonrise. If no rise is found within
    // the window, it stays uncut.
    clipped.start = wallClockOf(*rise);
  }
  return clipped;
}

StoredTimelapsePrefs readTimelapsePrefs(const platform::Preferences& preferences) {
  // The values are matched to the struct's fields by position, so this order must follow the field
  // order.
  return {preferences.getString(kPresetKey),      preferences.getString(kShadowKey),
          preferences.getString(kCustomStartKey), preferences.getString(kCustomEndKey),
          preferences.getString(kAnglesKey),      preferences.getString(kMwcAnglesKey)};
}

void applyLoadedTimelapsePrefs(TimelapsePlannerState& state, const StoredTimelapsePrefs& stored) {
  // Missing text is read as empty and clears the map, so loading replaces earlier overrides
  // instead of merging with them.
  state.customWindows = parseBandOverrideText(stored.angles.value_or(""), builtInBandAngles);
  const CoreAngles core = parseCoreAngleText(stored.mwcAngles.value_or(""));
  state.coreOffsets = core.startAngles;
  state.mwcEndAltitudes = core.endAltitudes;
  if (stored.preset) {
    // An unknown or missing name leaves the current preset in place; the shadow below is handled
    // alike.
    if (const auto preset = timelapsePresetFromName(*stored.preset)) state.preset = *preset;
  }
  if (stored.lunarShadow) {
    if (const auto shadow = lunarEclipseShadowFromName(*stored.lunarShadow)) state.lunarShadow = *shadow;
  }
  // Unlike the preset, the custom edges are overwritten even when nothing usable is stored.
  state.customStart = parseStoredDateTime(stored.customStart);
  state.customEnd = parseStoredDateTime(stored.customEnd);
}

// The reverse of applyLoadedTimelapsePrefs. The preset, shadow and both angle texts are filled in
// every case, even with empty text, and saveTimelapsePrefs relies on this when it dereferences
// them.
StoredTimelapsePrefs timelapsePrefsOf(const TimelapsePlannerState& state) {
  StoredTimelapsePrefs stored;
  stored.preset = std::string(timelapsePresetName(state.preset));
  stored.lunarShadow = std::string(lunarEclipseShadowName(state.lunarShadow));
  stored.angles = formatBandOverrideText(state.customWindows);
  stored.mwcAngles = formatCoreAngleText({state.coreOffsets, state.mwcEndAltitudes});
  if (state.customStart) stored.customStart = state.customStart->toIso8601String();
  if (state.customEnd) stored.customEnd = state.customEnd->toIso8601String();
  return stored;
}

void saveTimelapsePrefs(TimelapsePlannerState& state, platform::Preferences& preferences) {
  state.choicesChanged = true;
  const StoredTimelapsePrefs stored = timelapsePrefsOf(state);
  preferences.setString(kPresetKey, *stored.preset);
  preferences.setString(kShadowKey, *stored.lunarShadow);
  preferences.setString(kAnglesKey, *stored.angles);
  preferences.setString(kMwcAnglesKey, *stored.mwcAngles);
  // An unset edge must be removed from the store; otherwise the edge saved earlier would come back
  // at the next load.
  const auto writeOrRemove = [&](const char* key, const std::optional<std::string>& value) {
    if (value) {
      preferences.setString(key, *value);
    } else {
      preferences.remove(key);
    }
  };
  writeOrRemove(kCustomStartKey, stored.customStart);
  writeOrRemove(kCustomEndKey, stored.customEnd);
}

void chooseTimelapsePreset(TimelapsePlannerState& state, TimelapsePreset preset) {
  // Custom edges belong to the preset they were made for, so a real change drops them, while
  // choosing the same preset again keeps them. Angle overrides are held per preset and survive the
  // switch.
  if (preset != state.preset) {
    state.customStart.reset();
    state.customEnd.reset();
  }
  state.preset = preset;
}

namespace {
void clearCustomEdgesOf(TimelapsePlannerState& state, TimelapsePreset preset) {
  // The custom edges apply to the selected preset alone, so editing another preset's angles must
  // not touch them.
  if (preset != state.preset) return;
  state.customStart.reset();
  state.customEnd.reset();
}
}  // namespace

void setBandOverride(TimelapsePlannerState& state, TimelapsePreset preset, double start, double end) {
  const std::optional<BandAngles> builtIn = builtInBandAngles(preset);
  if (!builtIn) return;
  // Angles equal to the built-in ones are stored as no override, so the preset goes on following
  // its defaults, including a changed night altitude setting. The comparison is exact, and both
  // values must match.
  if (start == builtIn->start && end == builtIn->end) {
    state.customWindows.erase(preset);
  } else {
    state.customWindows[preset] = {start, end};
  }
  // Custom edges take precedence over the band, so they must go for the new angles to show in the
  // window.
  clearCustomEdgesOf(state, preset);
}

void setMwcStartAngle(TimelapsePlannerState& state, TimelapsePreset preset, double angle) {
  // Zero is the value read for a missing entry, so it is erased instead of stored.
  if (angle != 0) {
    state.coreOffsets[preset] = angle;
  } else {
    state.coreOffsets.erase(preset);
  }
  clearCustomEdgesOf(state, preset);
}

void setMwcEndAltitude(TimelapsePlannerState& state, TimelapsePreset preset, double altitude, double computedDefault) {
  // Choosing the computed default removes the entry, so the end is again left to the computation.
  // The comparison is exact; mwcEndAltitudeDefault returns whole degrees, which can be matched
  // exactly.
  if (altitude != computedDefault) {
    state.mwcEndAltitudes[preset] = altitude;
  } else {
    state.mwcEndAltitudes.erase(preset);
  }
  clearCustomEdgesOf(state, preset);
}

void setMultiDayEdge(TimelapsePlannerState& state, const DateTime& date, bool isStart) {
  // Both edges are written back because choosing a new start can also move an existing custom end.
  const CustomEdges edges = withMultiDayEdge({state.customStart, state.customEnd}, date, isStart);
  state.customStart = edges.start;
  state.customEnd = edges.end;
}

std::optional<double> mwcEndAltitudeDefault(const TimelapsePlannerState& state, const TimelapsePlanningInputs& inputs,
                                            TimelapsePreset preset) {
  const bool rising = preset == TimelapsePreset::mwcRise;
  const std::optional<DateTime> crossing =
      common::coreCrossingTime(*inputs.timeline, rising, mwcStartAngle(state, preset));
  if (!crossing) return std::nullopt;
  // The default is the core's altitude two hours after the crossing when rising and two hours
  // before it when setting, rounded to whole degrees: 23.4 becomes 23.
  return std::round(
      common::timelineCoreAltitudeAt(*inputs.timeline, crossing->add(Duration::hours(rising ? 2 : -2))));
}

TimelapseShootOptions timelapseShootOptions(TimelapsePlannerState& state, const TimelapsePlanningInputs& inputs,
                                            ShootTool tool) {
  TimelapseShootOptions options;
  options.secondPreset = state.preset;
  options.shootValue = suggestedIntervalSeconds(state.preset);
  const std::optional<TimeWindow> window = effectiveTimelapseWindow(state, inputs);
  // Without a window the start, end and key moment keep their initial values; only the preset and
  // the suggested interval are filled in.
  if (window) {
    options.start = window->start;
    options.end = window->end;
    // firstPreset is set together with the key moment, while secondPreset is set in every case.
    if (const std::optional<DateTime> key = timelapseKeyFrame(state, inputs)) {
      options.shootKeyTime = platform::toSelectedTimeZoneWallClock(*key);
      options.firstPreset = state.preset;
    }
  }
  // The tool, not the preset, decides whether days are counted. Without a window multiDayCount
  // receives two empty edges and answers 30.
  if (tool == ShootTool::multiDay) {
    options.dayCount = multiDayCount(window ? std::optional(window->start) : std::nullopt,
                                     window ? std::optional(window->end) : std::nullopt);
  }
  return options;
}

}  // namespace orvane::planning
