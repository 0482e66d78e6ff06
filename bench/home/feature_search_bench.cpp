// The feature search: one query ranked over every entry of the feature
// catalogue, with the English messages. Items per second = queries per
// second; the "entries" counter is the number of entries below the sections
// that each query scores.
#include <benchmark/benchmark.h>

#include "home/catalogue/feature_catalog.h"
#include "home/catalogue/feature_search.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"

namespace orvane::home {
namespace {

std::size_t entriesBelow(const std::vector<FeatureCatalogEntry>& entries) {
  std::size_t count = 0;
  for (const FeatureCatalogEntry& entry : entries) count += 1 + entriesBelow(entry.children);
  return count;
}

void rankQuery(benchmark::State& state, const char* query) {
  const FeatureLabelContext context{l10n::viviz::makeLocaleMessages("en"), l10n::cards::makeLocaleMessages("en")};
  std::size_t entries = 0;
  for (const FeatureCatalogEntry& section : featureCatalog()) entries += entriesBelow(section.children);
  for (auto _ : state) benchmark::DoNotOptimize(rankFeatureMatches(context, query));
  state.SetItemsProcessed(state.iterations());
  state.counters["entries"] = static_cast<double>(entries);
}

// A keyword, a label prefix, a word inside descriptions, and a query that
// matches nothing (every text of every entry is read).
BENCHMARK_CAPTURE(rankQuery, keyword, "zwo");
BENCHMARK_CAPTURE(rankQuery, label, "cam");
BENCHMARK_CAPTURE(rankQuery, description, "the");
BENCHMARK_CAPTURE(rankQuery, noMatch, "qqqq");

}  // namespace
}  // namespace orvane::home
