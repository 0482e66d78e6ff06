// The asteroid catalogue page filters and positions the whole packaged
// catalogue on every rebuild; these measure one rebuild's list and the read
// of the asset.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "weather/bodies/core/small_body_list.h"

namespace {

using namespace orvane::weather;

std::string assetText() {
  std::ifstream in(ORVANE_SMALL_BODY_ASSET);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_ReadSmallBodyCatalogue(benchmark::State& state) {
  const std::string text = assetText();
  for (auto _ : state) benchmark::DoNotOptimize(smallBodyCatalogueFromJson(text, "asset"));
}
BENCHMARK(BM_ReadSmallBodyCatalogue)->Unit(benchmark::kMillisecond);

void BM_FilterWholeCatalogue(benchmark::State& state) {
  const SmallBodyCatalogue catalogue = smallBodyCatalogueFromJson(assetText(), "asset");
  const auto instant = orvane::base::DateTime::utc(2027, 1, 1);
  for (auto _ : state) benchmark::DoNotOptimize(filterSmallBodies(catalogue, {}, "", instant));
}
BENCHMARK(BM_FilterWholeCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
