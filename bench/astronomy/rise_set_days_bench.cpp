// Days per second of the rise, set and twilight searches on random places
// (-89.5 to +89.5 degrees) and days (2000-2050), each search starting at the
// local midnight and looking one day ahead: the Sun's eight events (rise, set,
// civil, nautical and astronomical dawn and dusk) and the Moon's rise and set.
// "engine" is searchRiseSet and searchSunAltitude; "direct" is the same window
// search with the full-precision altitude function at every sample, the way
// the searches were before they interpolated the body's direction.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "astronomy/engine/rise_set_search.h"

namespace orvane::astro {
namespace {

struct PlaceDay {
  Observer observer;
  double startUt;
};

const std::vector<PlaceDay>& placeDays() {
  static const std::vector<PlaceDay> days = [] {
    std::mt19937_64 random(14);
    const auto uniform = [&random] { return static_cast<double>(random() >> 11) * 0x1.0p-53; };
    std::vector<PlaceDay> result;
    for (int i = 0; i < 4096; ++i) {
      const double latitude = -89.5 + 179.0 * uniform();
      const double longitude = -180.0 + 360.0 * uniform();
      // 2000-01-01 to 2050-12-31, 00:00 local mean time.
      const double day = std::floor(uniform() * 18628.0) - 0.5;
      result.push_back({{latitude, longitude, 0.0}, day - longitude / 360.0});
    }
    return result;
  }();
  return days;
}

constexpr double kTwilights[] = {-6.0, -12.0, -18.0};
constexpr Direction kDirections[] = {Direction::Rise, Direction::Set};

void reportDays(benchmark::State& state) {
  state.counters["days/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void sunEventsEngine(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const PlaceDay& d = placeDays()[i++ % placeDays().size()];
    const AstroTime start(d.startUt);
    for (Direction direction : kDirections) {
      benchmark::DoNotOptimize(searchRiseSet(Body::Sun, d.observer, direction, start, 1.0));
      for (double twilight : kTwilights)
        benchmark::DoNotOptimize(searchSunAltitude(d.observer, direction, start, twilight));
    }
  }
  reportDays(state);
}
BENCHMARK(sunEventsEngine)->Unit(benchmark::kMicrosecond);

void sunEventsDirect(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const PlaceDay& d = placeDays()[i++ % placeDays().size()];
    const AstroTime start(d.startUt);
    const double maxSlope = maxAltitudeSlope(Body::Sun, d.observer.latitude);
    const double horizon = -0.5666666666666667 * relativeAirDensity(d.observer.height);
    for (Direction direction : kDirections) {
      benchmark::DoNotOptimize(searchAltitudeFunction(
          altitudeSearchFunction(Body::Sun, d.observer, direction, kSunRadiusAu, horizon), maxSlope, start, 1.0));
      for (double twilight : kTwilights)
        benchmark::DoNotOptimize(searchAltitudeFunction(
            altitudeSearchFunction(Body::Sun, d.observer, direction, 0.0, twilight), maxSlope, start, 1.0));
    }
  }
  reportDays(state);
}
BENCHMARK(sunEventsDirect)->Unit(benchmark::kMicrosecond);

void moonRiseSetEngine(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const PlaceDay& d = placeDays()[i++ % placeDays().size()];
    const AstroTime start(d.startUt);
    for (Direction direction : kDirections)
      benchmark::DoNotOptimize(searchRiseSet(Body::Moon, d.observer, direction, start, 1.0));
  }
  reportDays(state);
}
BENCHMARK(moonRiseSetEngine)->Unit(benchmark::kMicrosecond);

void moonRiseSetDirect(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    const PlaceDay& d = placeDays()[i++ % placeDays().size()];
    const AstroTime start(d.startUt);
    const double maxSlope = maxAltitudeSlope(Body::Moon, d.observer.latitude);
    const double horizon = -0.5666666666666667 * relativeAirDensity(d.observer.height);
    for (Direction direction : kDirections)
      benchmark::DoNotOptimize(searchAltitudeFunction(
          altitudeSearchFunction(Body::Moon, d.observer, direction, kMoonRadiusAu, horizon), maxSlope, start, 1.0));
  }
  reportDays(state);
}
BENCHMARK(moonRiseSetDirect)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane::astro
