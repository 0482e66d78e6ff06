#pragma once

#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "platform/core/value_notifier.h"
#include "translation/core/translation_catalog_entry.h"

namespace orvane::translation {

// The editor's catalogue for `locale`: an empty list while no editor
// configuration is installed; otherwise read off the UI loop
// (readTranslationCatalog), after which the override store drops or accepts
// the locale's pending rewrites that the shipped texts now equal. Fails with
// TranslationCatalogError when an English file cannot be read.
QCoro::Task<std::vector<TranslationCatalogEntry>> loadTranslationCatalog(std::string locale);

// One load of the catalogue that the editor page and the My Changes page share:
// its state, and the entries once loaded. UI thread only.
class TranslationCatalogLoad {
 public:
  enum class State { loading, loaded, failed };

  // Starts loadTranslationCatalog(locale).
  static std::shared_ptr<TranslationCatalogLoad> start(std::string locale);

  TranslationCatalogLoad(const TranslationCatalogLoad&) = delete;
  TranslationCatalogLoad& operator=(const TranslationCatalogLoad&) = delete;

  const std::string& locale() const { return locale_; }
  // Notifies when the load ends.
  platform::ValueNotifier<State>& state() { return state_; }
  // Empty until loaded.
  const std::vector<TranslationCatalogEntry>& entries() const { return entries_; }

 private:
  explicit TranslationCatalogLoad(std::string locale) : locale_(std::move(locale)) {}
  static QCoro::Task<> run(std::shared_ptr<TranslationCatalogLoad> load);

  std::string locale_;
  platform::ValueNotifier<State> state_{State::loading};
  std::vector<TranslationCatalogEntry> entries_;
};

}  // namespace orvane::translation
