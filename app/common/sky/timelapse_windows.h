#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common/context/day_event.h"
#include "common/context/sun_event_timeline.h"
#include "common/settings/argb_color.h"
#include "base/date_time.h"

namespace orvane::common::inline sky {

// The searches of the timelapse planner that turn a shooting scenario's
// altitude limits into times of the planning day, using the sun-event
// timeline where it already knows the answer and its sampled curves where it
// does not, and the sky-colour gradient of the day. Times are device-local
// date-times holding the display zone's wall clock, like the timeline's; day
// fractions and samples count from the display zone's midnight of the date,
// at its offset there (DisplayDay).

// The body of a timelapse; none for the VR view's timelapse of no body.
enum class TimelapseBody { sun, moon, none };

// A Sun or Moon scenario of the planner: the body crosses from the start to
// the end altitude (degrees), rising or setting.
struct TimelapseScenarioRecord {
  TimelapseBody body = TimelapseBody::sun;
  bool rising = false;
  double startAltitude = 0;
  double endAltitude = 0;
};

struct TimeWindow {
  base::DateTime start;
  base::DateTime end;
};

// A colour stop of a horizontal gradient, position 0 (left) … 1 (right).
struct GradientStop {
  double position = 0;
  ArgbColor color;
};

// What these searches need of other features; start-up installs them. A
// missing one makes the search that needs it fail with std::logic_error.
struct TimelapseSearchServices {
  // The day fraction at which the Moon crosses the altitude (degrees) rising
  // or setting on the local date at the UTC offset (hours: the display zone's
  // at its midnight of the date); negative when it does not.
  std::function<double(int year, int month, int day, bool rising, double latitude, double longitude,
                       double utcOffsetHours, double altitude)>
      moonAltitudeCrossing{};
  // The sky colour for a Sun altitude (degrees).
  std::function<ArgbColor(double sunAltitude)> skyColorForSunAltitude{};
};
// Installs the services and returns the previous ones.
TimelapseSearchServices setTimelapseSearchServices(TimelapseSearchServices services);

// The Milky-Way core window of mwcRise (rising) or mwcSet: from the core's
// crossing of the start altitude to two hours later (rising; earlier when
// setting), or to the crossing of the end altitude kept within 6 degrees of
// the core's altitude at those two hours. None when the core does not cross or
// crosses in a sky brighter than the night Sun altitude setting.
std::optional<TimeWindow> coreWindow(const SunEventTimeline& timeline, bool rising, double coreStartAltitude,
                                     std::optional<double> coreEndAltitude);

// When the scenario's body crosses the altitude in the scenario's direction;
// the fallback when that cannot be found (the Moon: see moonEdgeTime).
base::DateTime scenarioEdgeTime(const SunEventTimeline& timeline, const TimelapseScenarioRecord& scenario,
                                    double altitude, const base::DateTime& fallback);
// The timeline's slot for the altitude when it holds an event, else the Sun's
// crossing found by searching the date, else the fallback.
base::DateTime sunEdgeTime(const SunEventTimeline& timeline, bool rising, const base::DateTime& fallback,
                               double altitude);
// Moonrise or moonset for altitude 0, else the Moon search of the date, else
// the crossing nearest the anchor (the event or the fallback) in the day
// samples, else the anchor moved 45 minutes in the direction of travel.
base::DateTime moonEdgeTime(const SunEventTimeline& timeline, bool rising, const base::DateTime& fallback,
                                double altitude);

// The timeline slot of a twilight or band altitude (exact values; the band
// limits only while their settings have their default values): the rise slot
// when rising, else the set slot; none for any other altitude.
std::optional<DayEvent> timelineSlotForAltitude(const SunEventTimeline& timeline, bool rising, double altitude);

// The core's crossing of the altitude in the timeline's 10-minute core
// samples, interpolated; none when no pair of samples crosses.
std::optional<base::DateTime> coreCrossingTime(const SunEventTimeline& timeline, bool rising, double altitude);

// Walks from `from` in 10-minute steps, forward when rising and backward
// otherwise, for at most 6 hours, to the core's crossing of the altitude,
// refined to the minute; none when it is not reached.
std::optional<base::DateTime> findCoreAltitudeTime(const SunEventTimeline& timeline, bool rising,
                                                       const base::DateTime& from, double altitude);

// The Moon's crossing of the altitude in the day samples, searched from the
// sample nearest the anchor in the direction of travel (samples counted from
// the display zone's midnight of the anchor's date); none when none follows.
std::optional<base::DateTime> moonCrossingNear(const SunEventTimeline& timeline, const base::DateTime& anchor,
                                                   bool rising, double altitude);

// The time of a day fraction of the timeline's date, counted from the display
// zone's midnight; none for a negative or non-number fraction.
std::optional<base::DateTime> dayFractionToTime(const SunEventTimeline& timeline, double fraction);

// The Sun's altitude (degrees, normal refraction) and the galactic centre's
// (no refraction) at the time, for the timeline's place.
double timelineSunAltitudeAt(const SunEventTimeline& timeline, const base::DateTime& time);
double timelineCoreAltitudeAt(const SunEventTimeline& timeline, const base::DateTime& time);

// The sky colours of the day from left to right, one stop every 40 minutes of
// the day samples; two night stops before the timeline is computed.
std::vector<GradientStop> daySkyGradient(const SunEventTimeline& timeline);

}  // namespace orvane::common::sky
