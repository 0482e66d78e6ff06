// Costs of choosing the interface locale and of reading one message: the
// resolution runs at start and on every change of the chosen locale; message
// reads happen whenever a view is built, through the override facade once the
// user has edited any text of the locale.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/l10n/app_locales.h"
#include "common/l10n/message_lookup.h"
#include "common/l10n/message_override_facade.h"
#include "common/l10n/message_override_store.h"
#include "l10n/generated/viviz_messages.h"
#include "root/locales/message_classes.h"

namespace orvane::root {
namespace {

// The store queues its saves on the Qt loop, which never runs here: nothing is
// written.
void ensureApplication() {
  static int argc = 1;
  static char name[] = "root_bench";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() != nullptr) return;
  static QCoreApplication app(argc, argv);
}

void BM_ResolvePreferredLocales(benchmark::State& state) {
  const std::vector<common::LocaleParts> preferred = {common::parseLocaleName("fi_FI"),
                                                      common::parseLocaleName("zh_Hant_TW")};
  for (auto _ : state) benchmark::DoNotOptimize(resolveSupportedLocale(preferred));
}
BENCHMARK(BM_ResolvePreferredLocales);

void BM_LookupMessageClass(benchmark::State& state) {
  const common::LocaleParts locale = common::parseLocaleName("iw_IL");
  for (auto _ : state) benchmark::DoNotOptimize(lookupAppLocalizations(locale));
}
BENCHMARK(BM_LookupMessageClass);

// A facade over the German messages; the store holds an edit of another key,
// so the lookup asks the store and falls through to the generated text.
std::shared_ptr<const common::AppLocalizations> germanFacade() {
  ensureApplication();
  common::MessageOverrideStore::instance().setOverrideText("viviz", "hmsel_center", "de", "Mitte", "Zentrum");
  return common::wrapMessagesWithOverrides(lookupAppLocalizations(common::parseLocaleName("de")));
}

void BM_PlainMessageThroughFacade(benchmark::State& state) {
  const auto messages = germanFacade();
  for (auto _ : state) benchmark::DoNotOptimize(messages->message("text_new_folder"));
}
BENCHMARK(BM_PlainMessageThroughFacade);

void BM_PluralMessageThroughFacade(benchmark::State& state) {
  const auto messages = germanFacade();
  const l10n::viviz::Messages viviz(*messages);
  std::int64_t count = 0;
  for (auto _ : state) benchmark::DoNotOptimize(viviz.saveShotShots(++count % 100));
}
BENCHMARK(BM_PluralMessageThroughFacade);

void BM_EditedMessageThroughFacade(benchmark::State& state) {
  const auto messages = germanFacade();
  for (auto _ : state) benchmark::DoNotOptimize(messages->message("hmsel_center"));
}
BENCHMARK(BM_EditedMessageThroughFacade);

}  // namespace
}  // namespace orvane::root
