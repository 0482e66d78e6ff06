// The help search as the feature index and the host's Help menu run it: one
// query ranked over every entry of the feature catalogue, with the tour plan
// of each match looked up so that features with a tour rank first. Items per
// second = queries per second.
#include <benchmark/benchmark.h>

#include "home/locator/feature_locator.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"

namespace orvane::home {
namespace {

void rankWithTours(benchmark::State& state, const char* query) {
  const FeatureLabelContext context{l10n::viviz::makeLocaleMessages("en"), l10n::cards::makeLocaleMessages("en")};
  for (auto _ : state) benchmark::DoNotOptimize(rankFeatureMatchesWithTours(context, query, 200));
  state.SetItemsProcessed(state.iterations());
}

// Few matches, and a word found in many descriptions (a tour plan per match).
BENCHMARK_CAPTURE(rankWithTours, label, "cam");
BENCHMARK_CAPTURE(rankWithTours, description, "the");

}  // namespace
}  // namespace orvane::home
