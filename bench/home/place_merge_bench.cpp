// A merged place search over four geocoders' parsed answers: 20 candidates
// each, many naming the same places in other spellings, merged list by list
// as they arrive, with one delivery (freeze) after the second list.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "home/search/core/place_merge.h"

namespace {

using namespace orvane::home;

std::vector<std::vector<PlaceCandidate>> fourAnswers() {
  const char* const names[] = {"Saint-Étienne", "Zürich", "São Paulo", "Straße am See", "黄山风景区",
                               "Springfield",  "Paris",  "Lyon",      "Þingvellir",    "Reykjavík"};
  const PlaceSource sources[] = {PlaceSource::chinaTable, PlaceSource::so360, PlaceSource::nominatim,
                                 PlaceSource::photon};
  const char* const spellings[] = {"", " ", "-", " (city)"};
  std::vector<std::vector<PlaceCandidate>> answers;
  for (int provider = 0; provider < 4; ++provider) {
    std::vector<PlaceCandidate> list;
    for (int i = 0; i < 20; ++i) {
      const double offset = 0.001 * provider;
      list.push_back(PlaceCandidate{
          .result = PlaceResult{.title = std::string(names[i % 10]) + spellings[provider] + (i >= 10 ? " Nord" : ""),
                                .subtitle = "Region " + std::to_string(i),
                                .point = {40.0 + i * 0.3 + offset, 5.0 + i * 0.2}},
          .source = sources[provider],
          .kind = i % 3 == 0 ? PlaceKind::poi : PlaceKind::town,
          .providerScore = 1.0 - i * 0.04,
          .altNames = provider == 2 ? std::vector<std::string>{names[(i + 1) % 10]} : std::vector<std::string>{}});
    }
    answers.push_back(std::move(list));
  }
  return answers;
}

void BM_MergeFourGeocoderAnswers(benchmark::State& state) {
  const auto answers = fourAnswers();
  for (auto _ : state) {
    PlaceMerge merge("saint etienne", orvane::common::GeoPoint{45.43, 4.39});
    merge.mergeCandidates(answers[0]);
    merge.mergeCandidates(answers[1]);
    merge.freeze();
    merge.mergeCandidates(answers[2]);
    merge.mergeCandidates(answers[3]);
    benchmark::DoNotOptimize(merge.results());
  }
  state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_MergeFourGeocoderAnswers);

}  // namespace
