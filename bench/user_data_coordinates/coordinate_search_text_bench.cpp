// The search box reads the text on every keystroke: the quick test and the
// full reader (or, for a pasted list, the scan of every line) must stay far
// below a frame, per string.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "user_data/coordinates/core/coordinate_search_text.h"
#include "user_data/coordinates/core/coordinate_text.h"

namespace orvane::user_data {
namespace {

// What the sheet does with one text: the quick test, then the full reader
// with a reference point, and the scan of the lines when that gives nothing.
std::size_t recognise(const std::string& text) {
  if (looksLikeCoordinate(text)) {
    if (parseCoordinateText(text, 47.4, 8.6)) return 1;
  }
  return extractCoordinatesFromText(text).size();
}

void recogniseEach(benchmark::State& state, const std::vector<std::string>& texts) {
  std::size_t found = 0;
  for (auto _ : state) {
    for (const std::string& text : texts) found += recognise(text);
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
}

void BM_RecogniseSingleCoordinates(benchmark::State& state) {
  recogniseEach(state, {"48.8584, 2.2945", "45\xC2\xB0" "30'15\"N 7\xC2\xB0" "15'E", "g:39.9087, 116.3975",
                        "8FVC9G8F+6X", "JN47pi", "32T 388066 5151524", "k:200000000", "33.86S 151.21E"});
}
BENCHMARK(BM_RecogniseSingleCoordinates);

void BM_RecognisePlaceNames(benchmark::State& state) {
  recogniseEach(state, {"Matterhorn", "Mont Saint-Michel", "Lake Tekapo", "Zermatt station", "Pier 39"});
}
BENCHMARK(BM_RecognisePlaceNames);

void BM_RecognisePastedList(benchmark::State& state) {
  std::string list;
  for (int i = 0; i < 20; ++i) {
    list += std::to_string(i + 1) + ". Viewpoint " + std::to_string(i) + ": 46." + std::to_string(100 + i) + ", 7." +
            std::to_string(200 + i) + "\n";
  }
  recogniseEach(state, {list});
}
BENCHMARK(BM_RecognisePastedList);

}  // namespace
}  // namespace orvane::user_data
