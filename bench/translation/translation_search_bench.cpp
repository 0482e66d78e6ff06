// The translation editor searches its whole catalogue on every keystroke,
// without delay; a catalogue of the application's eventual size (about 6000
// texts in a non-English locale) must answer within one frame, well under
// 16 ms, for a one-letter query (almost everything matches and is sorted) and
// for a word.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "translation/core/translation_areas.h"
#include "translation/core/translation_search.h"

namespace orvane::translation {
namespace {

std::vector<TranslationCatalogEntry> syntheticCatalogue() {
  const char* areas[] = {"menu", "home", "settings", "planning", "cards", "gear", "other"};
  const char* words[] = {"Moon", "rise", "Sun", "set", "camera", "tracking", "plan", "shot", "Milky Way", "core"};
  const char* german[] = {"Mond", "aufgang", "Sonne", "untergang", "Kamera", "Nachführung", "Plan", "Aufnahme",
                          "Milchstraße", "Kern"};
  std::vector<TranslationCatalogEntry> catalogue;
  for (int i = 0; i < 6000; ++i) {
    std::string english;
    std::string localized;
    for (int w = 0; w < 3 + i % 9; ++w) {
      english += std::string(words[(i + w * 7) % 10]) + " ";
      localized += std::string(german[(i + w * 7) % 10]) + " ";
    }
    catalogue.push_back({{areas[i % 7]}, i % 2 ? "cards" : "viviz", "key_" + std::to_string(i), english,
                         i % 11 ? std::optional(localized) : std::nullopt});
  }
  sortTranslationCatalog(catalogue);
  return catalogue;
}

void searchFor(benchmark::State& state, const char* query) {
  const std::vector<TranslationCatalogEntry> catalogue = syntheticCatalogue();
  const TranslationSearchMatcher matcher(query);
  const ShownTextOf shown = [](const TranslationCatalogEntry& entry) { return entry.localizedText; };
  std::size_t found = 0;
  for (auto _ : state) {
    const auto results = runTranslationSearch(matcher, catalogue, shown);
    found = results.size();
    benchmark::DoNotOptimize(results.data());
  }
  state.counters["matches"] = static_cast<double>(found);
}

void BM_TranslationSearchOneLetter(benchmark::State& state) { searchFor(state, "a"); }
void BM_TranslationSearchWord(benchmark::State& state) { searchFor(state, "mond"); }
BENCHMARK(BM_TranslationSearchOneLetter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslationSearchWord)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvane::translation
