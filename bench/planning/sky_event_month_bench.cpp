// The astronomy calendar's work for one place: the sky events of a month
// window (the month with 8 days before and 15 after), as the calendar's
// background job computes them, and the rows of one day as the events view
// and the date-time panel ask for them. Goal: a month under 50 ms.
#include <benchmark/benchmark.h>

#include "planning/sky_events/core/sky_event_calendar_builder.h"
#include "planning/sky_events/core/sky_event_day_rows.h"

namespace orvane::planning {
namespace {

EphemerisZoneOverride centralEurope() {
  EphemerisZoneOverride zone;
  zone.fixedOffsetMinutes = 60;
  return zone;
}

SkyEventRequest monthRequest(int year, int month) {
  SkyEventRequest request;
  request.zone = centralEurope();
  const auto [start, end] = monthEventWindow(request.zone, year, month);
  request.rangeStartMicroseconds = start;
  request.rangeEndMicroseconds = end;
  request.latitude = 48.14;
  request.longitude = 11.58;
  request.galaxyEyeMinApex = 20;
  request.galaxyEyeMaxApex = 70;
  request.nightSunAltitude = -18;
  return request;
}

bool atMoonriseOrMoonset(SkyEventKind kind) {
  switch (kind) {
    case SkyEventKind::galaxyEye:
    case SkyEventKind::galaxyEyeWinter:
    case SkyEventKind::eyebrowMoonrise:
    case SkyEventKind::eyebrowMoonset:
    case SkyEventKind::hornMoon:
    case SkyEventKind::beltOfVenusMoonrise:
    case SkyEventKind::beltOfVenusMoonset:
      return true;
    default:
      return false;
  }
}

// Months with a lunar eclipse (March 2025), a solar eclipse and a Mercury
// transit season (November 2019), an ordinary one (July 2026, the Milky Way
// season) and one over New Year with the meteor maxima of two years
// (December 2025). Every month also searches each moonrise and moonset for
// the horizon Moon events.
void monthOfCalendarEvents(benchmark::State& state) {
  const SkyEventRequest request = monthRequest(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::size_t records = 0;
  std::size_t horizonMoon = 0;
  std::size_t showers = 0;
  for (auto _ : state) {
    const auto events = computeSkyEventRecords(request);
    records = events.size();
    horizonMoon = 0;
    showers = 0;
    for (const SkyEventRecord& event : events) {
      horizonMoon += atMoonriseOrMoonset(event.kind) ? 1 : 0;
      showers += event.kind == SkyEventKind::meteorShower ? 1 : 0;
    }
    benchmark::DoNotOptimize(events.data());
  }
  state.counters["records"] = static_cast<double>(records);
  state.counters["horizonMoon"] = static_cast<double>(horizonMoon);
  state.counters["showers"] = static_cast<double>(showers);
}
BENCHMARK(monthOfCalendarEvents)
    ->Args({2025, 3})
    ->Args({2019, 11})
    ->Args({2026, 7})
    ->Args({2025, 12})
    ->Unit(benchmark::kMillisecond);

void dayRowsOfOneDay(benchmark::State& state) {
  const DayRowPlace place{48.14, 11.58, centralEurope()};
  for (auto _ : state) {
    const auto rows = computeDayRows(place, {2025, 3, 14}, {});
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(dayRowsOfOneDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::planning
