// Topocentric positions: one computeEquatorial (of date) plus computeHorizon,
// the pair every view asks for. Items per second = positions per second.
#include <benchmark/benchmark.h>

#include "astronomy/engine/horizon.h"
#include "astronomy/engine/observer.h"

namespace orvane::astro {
namespace {

void topocentricPosition(benchmark::State& state) {
  const auto body = static_cast<Body>(state.range(0));
  const Observer observer{47.37, 8.54, 400.0};
  double ut = 9000.0;
  for (auto _ : state) {
    // A new instant each time: no cache is reused between positions.
    const AstroTime time(ut);
    ut += 0.0137;
    const EquatorialCoordinates e = computeEquatorial(body, time, observer, EquatorEpoch::OfDate);
    benchmark::DoNotOptimize(computeHorizon(time, observer, e.ra, e.dec, Refraction::Normal));
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::string(bodyName(body)));
}

BENCHMARK(topocentricPosition)
    ->Arg(static_cast<int>(Body::Sun))
    ->Arg(static_cast<int>(Body::Moon))
    ->Arg(static_cast<int>(Body::Mercury))
    ->Arg(static_cast<int>(Body::Venus))
    ->Arg(static_cast<int>(Body::Mars))
    ->Arg(static_cast<int>(Body::Jupiter))
    ->Arg(static_cast<int>(Body::Saturn))
    ->Arg(static_cast<int>(Body::Uranus))
    ->Arg(static_cast<int>(Body::Neptune))
    ->Arg(static_cast<int>(Body::Pluto));

}  // namespace
}  // namespace orvane::astro
