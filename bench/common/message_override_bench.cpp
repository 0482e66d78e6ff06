// Costs on the message read path: every getter of a wrapped message object
// asks the override store first, and edited texts with arguments go through
// the ICU formatter.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <memory>
#include <string>
#include <vector>

#include "common/l10n/format_override_text.h"
#include "common/l10n/message_override_store.h"

namespace orvane::common {
namespace {

// The store queues its saves on the Qt loop; the loop never runs here, so
// nothing is written. The other benchmarks of this program may have made the
// process's one application already.
void ensureApplication() {
  static int argc = 1;
  static char name[] = "common_bench";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() != nullptr) return;
  static QCoreApplication app(argc, argv);
}

std::vector<std::string> keys(int count) {
  std::vector<std::string> result;
  for (int i = 0; i < count; ++i) result.push_back("message_key_number_" + std::to_string(i));
  return result;
}

void BM_OverrideTextForEmptyStore(benchmark::State& state) {
  ensureApplication();
  auto store = MessageOverrideStore::create();
  for (auto _ : state) benchmark::DoNotOptimize(store->overrideTextFor("cards", "de", "measure_angle_invalid"));
}
BENCHMARK(BM_OverrideTextForEmptyStore);

// A translator who edited a whole locale: lookups of edited and unedited keys.
void BM_OverrideTextForEditedLocale(benchmark::State& state) {
  ensureApplication();
  auto store = MessageOverrideStore::create();
  const auto all = keys(static_cast<int>(state.range(0)));
  for (std::size_t i = 0; i < all.size(); i += 2) store->setOverrideText("cards", all[i], "de", "", "Text " + all[i]);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store->overrideTextFor("cards", "de", all[i]));
    i = (i + 1) % all.size();
  }
}
BENCHMARK(BM_OverrideTextForEditedLocale)->Arg(100)->Arg(4000);

void BM_FormatOverrideTextPlural(benchmark::State& state) {
  const MessageArguments arguments = {{"count", std::int64_t{5}}};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        formatOverrideText("{count, plural, one{# plik} few{# pliki} many{# plików} other{# pliku}}", "pl", arguments));
  }
}
BENCHMARK(BM_FormatOverrideTextPlural);

void BM_FormatOverrideTextFallback(benchmark::State& state) {
  const MessageArguments arguments = {{"count", std::int64_t{5}}};
  for (auto _ : state) benchmark::DoNotOptimize(formatOverrideText("{count} files {unbalanced", "en", arguments));
}
BENCHMARK(BM_FormatOverrideTextFallback);

}  // namespace
}  // namespace orvane::common
