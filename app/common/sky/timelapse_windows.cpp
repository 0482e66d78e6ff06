#include "common/sky/timelapse_windows.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "astronomy/engine/sky_point.h"
#include "astronomy/engine/sun_shortcuts.h"
#include "astronomy/sky/day_fraction_search.h"
#include "common/context/display_day.h"
#include "common/context/engine_date_time.h"
#include "common/settings/ephemeris_settings.h"

namespace orvane::common::inline sky {

namespace {

using base::DateTime;
using base::Duration;

constexpr int kSampleMinutes = 10;
constexpr int kCoreWalkLimitMinutes = 360;
constexpr int kRefinementHalvings = 8;
constexpr double kEndAltitudeReach = 6;
constexpr double kNightGradientAltitude = -18;
constexpr double kSecondsPerDay = 86'400;

TimelapseSearchServices& installedServices() {
  static TimelapseSearchServices services;
  return services;
}

template <typename Service>
const Service& requireService(const Service& service, const char* what) {
  if (!service) throw std::logic_error(std::string("The timelapse search service is not installed: ") + what);
  return service;
}

DateTime plusMinutes(const DateTime& t, std::int64_t minutes) { return t.add(Duration::minutes(minutes)); }

// The time whole seconds (rounded) after the day's start.
DateTime secondsInto(const DisplayDay& day, double seconds) {
  return day.at(static_cast<double>(std::llround(seconds)) / kSecondsPerDay);
}

}  // namespace

TimelapseSearchServices setTimelapseSearchServices(TimelapseSearchServices services) {
  return std::exchange(installedServices(), std::move(services));
}

std::optional<DateTime> dayFractionToTime(const SunEventTimeline& timeline, double fraction) {
  if (std::isnan(fraction) || fraction < 0) return std::nullopt;
  return DisplayDay(timeline.date()).at(fraction);
}

double timelineSunAltitudeAt(const SunEventTimeline& timeline, const DateTime& time) {
  return astro::sunPositionAt(displayWallClockToEngine(time), timeline.latitude(), timeline.longitude()).altitude;
}

double timelineCoreAltitudeAt(const SunEventTimeline& timeline, const DateTime& time) {
  astro::SkyPoint centre = astro::galacticCenterPoint();
  return astro::skyPointAltAzAtDateTime(centre, displayWallClockToEngine(time), timeline.latitude(),
                                        timeline.longitude())
      .altitude;
}

std::optional<DayEvent> timelineSlotForAltitude(const SunEventTimeline& timeline, bool rising, double altitude) {
  const auto pick = [&](TimelineSlot rise, TimelineSlot set) { return timeline.slot(rising ? rise : set); };
  if (altitude == -18) return pick(TimelineSlot::astronomicalRise, TimelineSlot::astronomicalSet);
  if (altitude == -12) return pick(TimelineSlot::nauticalRise, TimelineSlot::nauticalSet);
  if (altitude == -8 && ephemerisSetting("blueLow") == -8) return pick(TimelineSlot::grayRise, TimelineSlot::graySet);
  if (altitude == -6) return pick(TimelineSlot::civilRise, TimelineSlot::civilSet);
  if (altitude == -4 && ephemerisSetting("blueHigh") == -4) return pick(TimelineSlot::blueRise, TimelineSlot::blueSet);
  if (altitude == 0) return pick(TimelineSlot::sunrise, TimelineSlot::sunset);
  if (altitude == 6 && ephemerisSetting("goldenHigh") == 6) {
    return pick(TimelineSlot::goldenRise, TimelineSlot::goldenSet);
  }
  return std::nullopt;
}

DateTime sunEdgeTime(const SunEventTimeline& timeline, bool rising, const DateTime& fallback, double altitude) {
  if (const std::optional<DayEvent> slot = timelineSlotForAltitude(timeline, rising, altitude);
      slot && !slot->isEmpty()) {
    return slot->time;
  }
  const DateTime& date = timeline.date();
  const double fraction = astro::sky::searchSunAltitudeOnDate(static_cast<int>(date.year()), date.month(), date.day(),
                                                              rising, timeline.latitude(), timeline.longitude(),
                                                              DisplayDay(date).utcOffsetHours(), altitude);
  return dayFractionToTime(timeline, fraction).value_or(fallback);
}

DateTime moonEdgeTime(const SunEventTimeline& timeline, bool rising, const DateTime& fallback, double altitude) {
  const DayEvent& event = rising ? timeline.moonrise() : timeline.moonset();
  if (altitude == 0 && !event.isEmpty()) return event.time;
  const DateTime& date = timeline.date();
  const double fraction = requireService(installedServices().moonAltitudeCrossing, "moonAltitudeCrossing")(
      static_cast<int>(date.year()), date.month(), date.day(), rising, timeline.latitude(), timeline.longitude(),
      DisplayDay(date).utcOffsetHours(), altitude);
  if (const std::optional<DateTime> found = dayFractionToTime(timeline, fraction)) return *found;
  const DateTime anchor = event.isEmpty() ? fallback : event.time;
  if (const std::optional<DateTime> near = moonCrossingNear(timeline, anchor, rising, altitude)) return *near;
  return plusMinutes(anchor, rising ? 45 : -45);
}

DateTime scenarioEdgeTime(const SunEventTimeline& timeline, const TimelapseScenarioRecord& scenario, double altitude,
                          const DateTime& fallback) {
  return scenario.body == TimelapseBody::sun ? sunEdgeTime(timeline, scenario.rising, fallback, altitude)
                                             : moonEdgeTime(timeline, scenario.rising, fallback, altitude);
}

std::optional<DateTime> moonCrossingNear(const SunEventTimeline& timeline, const DateTime& anchor, bool rising,
                                         double altitude) {
  const std::vector<double>& samples = timeline.daySamples();
  const auto n = static_cast<std::int64_t>(samples.size() / 4);
  if (n < 2) return std::nullopt;
  const auto moonAltitude = [&](std::int64_t i) { return samples[static_cast<std::size_t>(i * 4 + 2)]; };
  // The samples run from the display zone's midnight of the date, like the
  // anchor's wall clock.
  const DisplayDay day(anchor);
  const double minutes = day.fractionOf(anchor) * 1'440.0;
  std::int64_t i = std::clamp<std::int64_t>(std::llround(minutes / kSampleMinutes), 0, n - 1);
  const int step = rising ? 1 : -1;
  while (rising ? i < n - 1 : i > 0) {
    const double f = moonAltitude(i);
    const double g = moonAltitude(i + step);
    if (f < altitude && altitude <= g) {
      const double o = g == f ? 0 : (altitude - f) / (g - f);
      return secondsInto(day, (static_cast<double>(i) + step * o) * kSampleMinutes * 60);
    }
    i += step;
  }
  return std::nullopt;
}

std::optional<DateTime> coreCrossingTime(const SunEventTimeline& timeline, bool rising, double altitude) {
  const std::vector<double>& samples = timeline.coreSamples();
  const std::size_t n = samples.size() / 2;
  if (n < 2) return std::nullopt;
  for (std::size_t j = 1; j < n; ++j) {
    const double p = samples[(j - 1) * 2];
    const double c = samples[j * 2];
    const bool crosses = rising ? (p < altitude && altitude <= c) : (altitude <= p && c < altitude);
    if (!crosses) continue;
    const double fraction = c == p ? 0 : (altitude - p) / (c - p);
    const double minutes = (static_cast<double>(j - 1) + fraction) * kSampleMinutes;
    return secondsInto(DisplayDay(timeline.date()), minutes * 60);
  }
  return std::nullopt;
}

std::optional<DateTime> findCoreAltitudeTime(const SunEventTimeline& timeline, bool rising, const DateTime& from,
                                             double altitude) {
  const int direction = rising ? 1 : -1;
  const auto coreAt = [&](int minutes) {
    return timelineCoreAltitudeAt(timeline, plusMinutes(from, direction * minutes));
  };
  double previous = timelineCoreAltitudeAt(timeline, from);
  for (int offset = kSampleMinutes; offset <= kCoreWalkLimitMinutes; offset += kSampleMinutes) {
    const double current = coreAt(offset);
    if (previous < altitude && altitude <= current) {
      int low = offset - kSampleMinutes;
      int high = offset;
      for (int halving = 0; halving < kRefinementHalvings; ++halving) {
        const int mid = (low + high) / 2;
        const double value = coreAt(mid);
        if (value >= altitude || std::isnan(value)) {
          high = mid;
        } else {
          low = mid;
        }
      }
      return plusMinutes(from, direction * high);
    }
    previous = current;
  }
  return std::nullopt;
}

std::optional<TimeWindow> coreWindow(const SunEventTimeline& timeline, bool rising, double coreStartAltitude,
                                     std::optional<double> coreEndAltitude) {
  const std::optional<DateTime> crossing = coreCrossingTime(timeline, rising, coreStartAltitude);
  if (!crossing) return std::nullopt;
  // A crossing in a sky brighter than night gives no window.
  if (!(timelineSunAltitudeAt(timeline, *crossing) < nightSunAltitude())) return std::nullopt;
  DateTime other = crossing->add(Duration::hours(rising ? 2 : -2));
  if (coreEndAltitude) {
    const double reached = std::round(timelineCoreAltitudeAt(timeline, other));
    const double target = std::clamp(*coreEndAltitude, reached - kEndAltitudeReach, reached + kEndAltitudeReach);
    if (const std::optional<DateTime> found = findCoreAltitudeTime(timeline, rising, *crossing, target)) {
      other = *found;
    }
  }
  return rising ? TimeWindow{*crossing, other} : TimeWindow{other, *crossing};
}

std::vector<GradientStop> daySkyGradient(const SunEventTimeline& timeline) {
  const auto& color = requireService(installedServices().skyColorForSunAltitude, "skyColorForSunAltitude");
  const std::vector<double>& samples = timeline.daySamples();
  const std::size_t n = samples.size() / 4;
  if (n < 2) {
    const ArgbColor night = color(kNightGradientAltitude);
    return {GradientStop{0, night}, GradientStop{1, night}};
  }
  std::vector<GradientStop> stops;
  for (std::size_t i = 0; i < n; i += 4) {
    stops.push_back(GradientStop{static_cast<double>(i) / static_cast<double>(n - 1), color(samples[i * 4])});
  }
  if (stops.back().position < 1) stops.push_back(GradientStop{1, color(samples[(n - 1) * 4])});
  return stops;
}

}  // namespace orvane::common::sky
