/*
 * Translates community texts through a provider and remembers the results in memory and in the
 * preferences. translateCommunityText loads the stored state, looks in the memory cache, joins a
 * running job for the same text or queues a new one. Jobs form a chain in which each waits for the
 * signal of the one before, so the provider handles one text at a time. translateUncached then
 * checks the stored translations, detects the language, prepares the models and translates the
 * pieces between protected spans. The enabled switch is read again after waits, because it can
 * change meanwhile.
 */
#include "community/translation/translation_service.h"

#include <QCryptographicHash>
#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>
#include <utility>

#include "base/json_parse.h"
#include "map/translation/core/offline_language_code.h"
#include "map/translation/offline_translation_backend.h"
#include "map/translation/offline_translation_engine.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"

namespace orvane::community {
namespace {

using namespace std::chrono_literals;

// The count limits both the memory cache and the stored translations. The byte limit of 256 KiB
// applies to the encoded JSON, and the back-off is one minute.
constexpr std::size_t kMostResults = 200;
constexpr std::size_t kMostStoredBytes = 262144;
constexpr qint64 kPairBackOffMs = 60000;

const TranslationResult kOriginal{CommunityTranslationStatus::original, {}};
const TranslationResult kFailed{CommunityTranslationStatus::failed, {}};

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

// The offline engine as the service's provider. Identifying and preparing
// go through the offline backend, which reaches the engine the application
// installed (and fails with "Offline engine unavailable" without one).
class OfflineTranslationProvider : public TranslationProvider {
 public:
  bool isEnabled() const override { return engine().isEnabled(); }
  bool supportsLanguage(const std::string& code) const override { return engine().supportsLanguage(code); }
  QCoro::Task<std::string> identifyLanguage(std::string text) override {
    return map::identifyLanguageOffline(std::move(text));
  }
  QCoro::Task<> prepareModels(std::string source, std::string target) override {
    return map::prepareOfflinePair(std::move(source), std::move(target));
  }
  QCoro::Task<std::string> translateOffline(std::string text, std::string source, std::string target) override {
    return engine().translateOffline(std::move(text), std::move(source), std::move(target));
  }
  // Selects the offline language codes and the longer time limits in the service.
  bool isOffline() const override { return true; }

 private:
  static map::OfflineTranslationEngine& engine() { return map::OfflineTranslationEngine::instance(); }
};

}  // namespace

// Matches the parts of a text that must not be translated: web addresses, and for targets other
// than "zh" also a fixed name with an optional second word. The lookarounds keep the name from
// matching inside a longer word, so the name with an "s" attached is translated like other text.
const QRegularExpression& protectedSpanPattern(const std::string& targetCode) {
  static const QString web = QStringLiteral(R"((?:https?://|www\.)[A-Za-z0-9\-._~:/?#\[\]!$&'()*+,;=%@]+)");
  static const QRegularExpression webOnly(web, QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression withName(
      web + QStringLiteral(R"(|(?<![A-Za-z0-9_])Orvane(?:[ \t]+(?:Zuzur|Zid))?(?![A-Za-z0-9_]))"),
      QRegularExpression::CaseInsensitiveOption);
  return map::baseLanguageCode(targetCode) == "zh" ? webOnly : withName;
}

TranslationService& TranslationService::instance() {
  // Created on first use and never deleted, so it is still there for work that runs during
  // shutdown.
  static TranslationService* service = new TranslationService(std::make_unique<OfflineTranslationProvider>());
  return *service;
}

TranslationService::TranslationService(std::unique_ptr<TranslationProvider> provider) : provider_(std::move(provider)) {
  // The first job waits for this signal like every later one; were it left open, no job would ever
  // start.
  jobChainTail_.complete();
}

std::string TranslationService::providerLanguageCode(const std::string& tag) const {
  return provider_->isOffline() ? map::offlineLanguageCode(tag) : map::baseLanguageCode(tag);
}

bool TranslationService::supportsTarget(const std::string& tag) const {
  return provider_->isEnabled() && provider_->supportsLanguage(providerLanguageCode(tag));
}

// Zero bytes separate the parts, so text cannot slide from one into the next and give two
// different requests the same material. Provider, target and the version tag all enter the hash,
// which means that changing one of them makes older entries unreachable.
std::string TranslationService::cacheKey(const std::string& target, const std::string& text) const {
  std::string material = providerId();
  material += '\0';
  material += target;
  material += '\0';
  material += "brands-v1";
  material += '\0';
  material += text;
  return QCryptographicHash::hash(QByteArray::fromStdString(material), QCryptographicHash::Sha256).toHex().toStdString();
}

QCoro::Task<> TranslationService::ensureLoaded() {
  if (!loaded_) {
    // The signal is set before the first wait, so callers arriving during the load find it and
    // wait instead of loading a second time.
    loaded_.emplace();
    const map::OneShotSignal done = *loaded_;
    co_await load();
    done.complete();
  }
  co_await loaded_->wait();
}

QCoro::Task<> TranslationService::load() {
  try {
    auto& preferences = platform::Preferences::instance();
    // The switch is read before the stored translations, so it holds even when those are missing,
    // too large or malformed. Without a saved value translation is on.
    enabled_.setValue(preferences.getBool(kCommunityTranslationEnabledKey).value_or(true));
    const auto stored = preferences.getString(kCommunityTranslationCacheKey);
    if (!stored || stored->size() > kMostStoredBytes) co_return;
    const nlohmann::ordered_json document = base::parseJsonOrDiscarded<nlohmann::ordered_json>(*stored);
    if (document.is_discarded() || !document.is_object()) co_return;
    // The ordered JSON type keeps the order in the file, and with it the oldest entries at the
    // front, where saveStoredTranslations removes them.
    for (const auto& [key, value] : document.items()) {
      if (value.is_string() && !value.get<std::string>().empty()) storedTranslations_.emplace_back(key, value);
    }
  } catch (const std::exception& error) {
    // A damaged store leaves what was read so far; the next save replaces it.
    platform::logLine(std::string("[translation] the stored translations could not be read: ") + error.what());
  }
}

QCoro::Task<TranslationResult> TranslationService::translateCommunityText(std::string text, std::string targetTag,
                                                                          bool force) {
  co_await ensureLoaded();
  if (!enabled_.value()) co_return kOriginal;
  const std::string target = providerLanguageCode(targetTag);
  // Blank text and unsupported targets come back as original, not as failed.
  if (trimmed(text).empty() || !supportsTarget(targetTag)) co_return kOriginal;
  const std::string key = cacheKey(target, text);
  if (auto hit = std::find_if(resultCache_.begin(), resultCache_.end(), [&](const auto& e) { return e.first == key; });
      hit != resultCache_.end()) {
    // A hit moves to the back. Since eviction takes from the front, the entry unused for longest
    // goes first.
    auto entry = *hit;
    resultCache_.erase(hit);
    resultCache_.push_back(entry);
    co_return std::as_const(entry.second);
  }
  Pending pending;
  // A second request for the same text and target shares the running job's slot and signal; its
  // own `force` then has no effect.
  if (auto running = inFlight_.find(key); running != inFlight_.end()) {
    pending = running->second;
  } else {
    pending = {std::make_shared<std::optional<TranslationResult>>(), map::OneShotSignal()};
    inFlight_.emplace(key, pending);
    // The new job waits for the former tail and becomes the tail itself: with A, B and C queued, B
    // waits for A and C for B. The map entry is made before the start because the job erases it at
    // its end.
    const map::OneShotSignal previous = jobChainTail_;
    jobChainTail_ = pending.done;
    platform::runDetached(runTranslationJob(key, text, target, force, previous, pending.slot, pending.done));
  }
  co_await pending.done.wait();
  co_return pending.slot->value_or(kFailed);
}

QCoro::Task<> TranslationService::runTranslationJob(std::string key, std::string text, std::string target, bool force,
                                                    map::OneShotSignal previous,
                                                    std::shared_ptr<std::optional<TranslationResult>> slot,
                                                    map::OneShotSignal done) {
  co_await previous.wait();
  TranslationResult result = kFailed;
  try {
    result = co_await translateUncached(key, text, target, force);
    // Originals are cached too, which saves detecting their language again. Failures are not, so a
    // later request can try afresh, and nothing is cached if the switch went off during the work.
    if (enabled_.value() && result.status != CommunityTranslationStatus::failed) {
      resultCache_.emplace_back(key, result);
      while (resultCache_.size() > kMostResults) resultCache_.erase(resultCache_.begin());
    }
  } catch (const std::exception&) {
    result = kFailed;
  }
  *slot = result;
  // The signal comes last: it wakes the callers, who read the slot, and the next job in the chain.
  inFlight_.erase(key);
  done.complete();
}

QCoro::Task<TranslationResult> TranslationService::translateUncached(std::string key, std::string text,
                                                                     std::string target, bool force) {
  co_await ensureLoaded();
  if (!enabled_.value()) co_return kOriginal;
  for (const auto& [storedKey, translation] : storedTranslations_) {
    if (storedKey == key) co_return TranslationResult{CommunityTranslationStatus::translated, translation};
  }
  // Language detection sees the text without its protected spans, which would distort the guess.
  // If nothing else remains, as with a lone web address, there is nothing to translate.
  const QString stripped =
      QString::fromStdString(text).remove(protectedSpanPattern(target)).trimmed();
  if (stripped.isEmpty()) co_return kOriginal;
  const std::string detected =
      co_await platform::withTimeout(provider_->identifyLanguage(stripped.toStdString()), 15s);
  const std::string source = providerLanguageCode(detected);
  // Only the base languages are compared, so a text in another regional form of the target
  // language stays as it is.
  if (map::baseLanguageCode(source) == map::baseLanguageCode(target)) co_return kOriginal;
  if (!provider_->supportsLanguage(source) || !enabled_.value()) co_return kOriginal;
  const std::string pair = source + ":" + target;
  if (!force) {
    // A pair whose preparation failed 20 seconds ago fails at once, since 20000 is below 60000;
    // after a full minute it is tried again. `force` skips this check but still records a new
    // failure.
    if (auto failed = pairFailures_.find(pair);
        failed != pairFailures_.end() && failed->second.msecsTo(QDateTime::currentDateTime()) < kPairBackOffMs) {
      co_return kFailed;
    }
  }
  const bool offline = provider_->isOffline();
  std::exception_ptr preparation;
  try {
    co_await platform::withTimeout(provider_->prepareModels(source, target), offline ? 480s : 95s);
  } catch (...) {
    preparation = std::current_exception();
  }
  if (preparation) {
    // Only a failed preparation starts the back-off; errors in detection or translation leave the
    // pair open.
    pairFailures_[pair] = QDateTime::currentDateTime();
    std::rethrow_exception(preparation);
  }
  pairFailures_.erase(pair);
  if (!enabled_.value()) co_return kOriginal;
  const std::string translated =
      co_await platform::withTimeout(translateAroundProtectedSpans(text, source, target), offline ? 120s : 30s);
  // An empty or unchanged result counts as original and is not written to the store.
  if (trimmed(translated).empty() || translated == text) co_return kOriginal;
  // Removing an entry with the same key before appending keeps keys unique and the newest at the
  // back.
  storedTranslations_.erase(std::remove_if(storedTranslations_.begin(), storedTranslations_.end(),
                                           [&](const auto& e) { return e.first == key; }),
                            storedTranslations_.end());
  storedTranslations_.emplace_back(key, translated);
  saveStoredTranslations();
  co_return TranslationResult{CommunityTranslationStatus::translated, translated};
}

QCoro::Task<std::string> TranslationService::translateAroundProtectedSpans(std::string text, std::string source,
                                                                         std::string target) {
  const QString whole = QString::fromStdString(text);
  QString buffer;
  qsizetype position = 0;
  // The pieces between protected spans, one after another; the whitespace
  // around each piece stays as written.
  const auto segment = [&](const QString& piece) -> QCoro::Task<QString> {
    // For "  hi " the core is "hi" at position 2: only "hi" is translated, then the two leading
    // spaces and the trailing one are put back. A blank piece returns without a call to the
    // provider.
    const QString core = piece.trimmed();
    if (core.isEmpty()) co_return piece;
    const qsizetype start = piece.indexOf(core);
    const std::string translated =
        co_await provider_->translateOffline(core.toStdString(), source, target);
    co_return piece.left(start) + QString::fromStdString(translated) + piece.mid(start + core.size());
  };
  auto matches = protectedSpanPattern(target).globalMatch(whole);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    // The call is awaited within the same expression, so the temporary piece and the captured
    // references stay valid until it finishes.
    const QString before = co_await segment(whole.mid(position, match.capturedStart() - position));
    if (!before.isEmpty()) buffer += before;
    if (!match.captured().isEmpty()) buffer += match.captured();
    position = match.capturedEnd();
  }
  // Adds the text after the last span, or the whole text when there was no match.
  buffer += co_await segment(whole.mid(position));
  co_return buffer.toStdString();
}

void TranslationService::saveStoredTranslations() {
  const auto encoded = [this] {
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (const auto& [key, value] : storedTranslations_) document[key] = value;
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  };
  std::string text = encoded();
  // Drops the oldest entries until both limits hold, encoding again each time because the size is
  // that of the finished text. load ignores a larger store, so the byte limit must hold before
  // saving.
  while (!storedTranslations_.empty() && (storedTranslations_.size() > kMostResults || text.size() > kMostStoredBytes)) {
    storedTranslations_.erase(storedTranslations_.begin());
    text = encoded();
  }
  try {
    platform::Preferences::instance().setString(kCommunityTranslationCacheKey, text);
  } catch (const std::exception& error) {
    // The service keeps working from memory.
    platform::logLine(std::string("[translation] the translations could not be stored: ") + error.what());
  }
}

}  // namespace orvane::community
