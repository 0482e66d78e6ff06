// The deep-sky catalogue from its packaged text: the parse the background
// worker runs at the first load, and that parse with every object's title
// and normalised designations, which the lists and the search index build on.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "planning/deep_sky/core/deep_sky_catalogue_reader.h"
#include "planning/deep_sky/core/deep_sky_names.h"

namespace {

using namespace orvane::planning;

const std::string& assetText() {
  static const std::string text = [] {
    std::ifstream file(ORVANE_DEEP_SKY_ASSET, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
  }();
  return text;
}

void BM_ParseDeepSkyCatalogue(benchmark::State& state) {
  for (auto _ : state) {
    DeepSkyCatalogue catalogue = parseDeepSkyCatalogue(assetText(), "bench");
    benchmark::DoNotOptimize(catalogue.objects.data());
  }
}
BENCHMARK(BM_ParseDeepSkyCatalogue)->Unit(benchmark::kMillisecond);

void BM_ParseAndIndexDeepSkyCatalogue(benchmark::State& state) {
  for (auto _ : state) {
    const DeepSkyCatalogue catalogue = parseDeepSkyCatalogue(assetText(), "bench");
    std::size_t characters = 0;
    for (const orvane::common::DeepSkyObject& object : catalogue.objects) {
      characters += deepSkyPlainTitle(object).size() + normaliseDeepSkyName(object.id).size();
      for (const std::string& name : object.aliases) characters += normaliseDeepSkyName(name).size();
    }
    benchmark::DoNotOptimize(characters);
  }
}
BENCHMARK(BM_ParseAndIndexDeepSkyCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
