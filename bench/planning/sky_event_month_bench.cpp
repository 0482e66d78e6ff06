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

// Months with a lunar eclipse (March 2025), a solar eclipse and a Mercury
// transit season (November 2019), and an ordinary one (July 2026).
void monthOfCalendarEvents(benchmark::State& state) {
  const SkyEventRequest request = monthRequest(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::size_t records = 0;
  for (auto _ : state) {
    const auto events = computeSkyEventRecords(request);
    records = events.size();
    benchmark::DoNotOptimize(events.data());
  }
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(monthOfCalendarEvents)->Args({2025, 3})->Args({2019, 11})->Args({2026, 7})->Unit(benchmark::kMillisecond);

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
