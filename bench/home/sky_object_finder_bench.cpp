// One keystroke of the sky-object search over catalogues of the packaged
// sizes (about 14,000 deep-sky objects, 9,000 stars, 1,000 asteroids), after
// the first search has built the per-locale caches and the deep-sky index.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "home/search/sky_objects/core/sky_object_finder.h"
#include "common/sky/core/constellation_table.h"

namespace {

using namespace orvane::home;

SkyObjectFinder& largeFinder() {
  static SkyObjectFinder finder = [] {
    std::vector<DeepSkyObject> catalogue;
    for (int i = 0; i < 14000; ++i) {
      catalogue.push_back({"NGC" + std::to_string(i + 1), (i % 360) * 1.0, (i % 170) - 85.0, i % 2 ? "Ori" : "And",
                           {"PGC" + std::to_string(100000 + i), "Object " + std::to_string(i)}, 5.0 + (i % 90) * 0.1});
    }
    std::vector<CatalogueStar> stars;
    for (int i = 0; i < 9000; ++i) {
      stars.push_back({i % 3 ? std::optional<std::string>{} : std::optional<std::string>("Star " + std::to_string(i)),
                       (i % 240) * 0.1, (i % 170) - 85.0, 6.0 - (i % 60) * 0.1});
    }
    std::vector<SmallBodyElements> asteroids;
    for (int i = 0; i < 1000; ++i) asteroids.push_back({.id = std::to_string(i + 1), .name = "Minor" + std::to_string(i)});
    std::vector<ConstellationEntry> constellations;
    for (const auto& [abbreviation, entry] : orvane::common::buildConstellationTable(stars)) constellations.push_back(entry);
    return SkyObjectFinder(std::move(catalogue), std::move(stars), std::nullopt, {}, std::move(constellations),
                           std::move(asteroids));
  }();
  return finder;
}

void searchKeystroke(benchmark::State& state, const char* query) {
  SkyObjectFinder& finder = largeFinder();
  finder.findSkyObjects(query, "en");  // builds the caches once
  for (auto _ : state) benchmark::DoNotOptimize(finder.findSkyObjects(query, "en"));
}
BENCHMARK_CAPTURE(searchKeystroke, designation, "ngc 22")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchKeystroke, constellation, "orion")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(searchKeystroke, number, "31")->Unit(benchmark::kMillisecond);

}  // namespace
