/*
 * Reads the translation catalogue off the UI loop and publishes the outcome as an observable
 * state. start launches run detached, run awaits loadTranslationCatalog, and the localized texts
 * are held against the stored overrides before the entries are handed on.
 */
#include "translation/translation_catalog_load.h"

#include "common/l10n/message_override_store.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "translation/translation_catalog_reader.h"
#include "translation/translation_editor_config.h"

namespace orvane::translation {

QCoro::Task<std::vector<TranslationCatalogEntry>> loadTranslationCatalog(std::string locale) {
  const std::optional<TranslationEditorConfig>& config = translationEditorConfigHook();
  if (!config) co_return std::vector<TranslationCatalogEntry>{};
  // The configuration is copied into the task, since the hook may be used on the UI thread only.
  auto read = platform::runInBackground(
      [config = *config, locale] { return readTranslationCatalog(config, locale); });
  std::vector<TranslationCatalogEntry> catalogue = co_await std::move(read);
  common::CatalogueTexts shipped;
  for (const TranslationCatalogEntry& entry : catalogue) {
    if (entry.localizedText) shipped.insert_or_assign(entry.id(), *entry.localizedText);
  }
  common::MessageOverrideStore::instance().reconcileOverridesWithCatalogue(locale, shipped);
  co_return catalogue;
}

std::shared_ptr<TranslationCatalogLoad> TranslationCatalogLoad::start(std::string locale) {
  std::shared_ptr<TranslationCatalogLoad> load(new TranslationCatalogLoad(std::move(locale)));
  platform::runDetached(run(load));
  return load;
}

// The coroutine holds its own share of the load, so the object outlives callers that drop theirs
// while the read runs.
QCoro::Task<> TranslationCatalogLoad::run(std::shared_ptr<TranslationCatalogLoad> load) {
  try {
    auto catalogue = loadTranslationCatalog(load->locale_);
    // Entries go in before the state changes, so a listener told of loaded finds them filled.
    load->entries_ = co_await std::move(catalogue);
    load->state_.setValue(State::loaded);
  } catch (const TranslationCatalogError& error) {
    platform::logLine(std::string("translation catalogue: load failed: ") + error.what());
    load->state_.setValue(State::failed);
  }
}

}  // namespace orvane::translation
