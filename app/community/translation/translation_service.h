#pragma once

#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <QRegularExpression>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "map/translation/one_shot_signal.h"
#include "platform/core/value_notifier.h"

namespace orvane::community {

enum class CommunityTranslationStatus { translated, original, failed };

struct TranslationResult {
  CommunityTranslationStatus status = CommunityTranslationStatus::original;
  std::string text;  // only for translated
  bool operator==(const TranslationResult&) const = default;
};

// What the service asks of whoever translates; codes in the provider's form.
class TranslationProvider {
 public:
  virtual ~TranslationProvider() = default;
  virtual bool isEnabled() const = 0;
  virtual bool supportsLanguage(const std::string& code) const = 0;
  virtual QCoro::Task<std::string> identifyLanguage(std::string text) = 0;
  virtual QCoro::Task<> prepareModels(std::string source, std::string target) = 0;
  virtual QCoro::Task<std::string> translateOffline(std::string text, std::string source, std::string target) = 0;
  // True for the on-device engine: its limits and its language codes.
  virtual bool isOffline() const = 0;
};

// Machine translation of community texts into the interface language: keeps
// web addresses and the product name as they are, caches results in memory
// and in the preferences, and runs one translation at a time.
class TranslationService {
 public:
  // The process's service, over the offline engine.
  static TranslationService& instance();
  explicit TranslationService(std::unique_ptr<TranslationProvider> provider);

  platform::ValueNotifier<bool>& enabled() { return enabled_; }
  std::string providerId() const { return provider_->isOffline() ? "bergamot" : "google"; }
  bool supportsTarget(const std::string& tag) const;
  QCoro::Task<TranslationResult> translateCommunityText(std::string text, std::string targetTag, bool force = false);

  std::string providerLanguageCode(const std::string& tag) const;
  // The hex SHA-256 that names a text's translation into `target`.
  std::string cacheKey(const std::string& target, const std::string& text) const;

 private:
  QCoro::Task<> ensureLoaded();
  QCoro::Task<> load();
  QCoro::Task<> runTranslationJob(std::string key, std::string text, std::string target, bool force,
                                  map::OneShotSignal previous, std::shared_ptr<std::optional<TranslationResult>> slot,
                                  map::OneShotSignal done);
  QCoro::Task<TranslationResult> translateUncached(std::string key, std::string text, std::string target, bool force);
  QCoro::Task<std::string> translateAroundProtectedSpans(std::string text, std::string source, std::string target);
  void saveStoredTranslations();

  std::unique_ptr<TranslationProvider> provider_;
  platform::ValueNotifier<bool> enabled_{true};
  std::vector<std::pair<std::string, TranslationResult>> resultCache_;  // oldest first
  std::vector<std::pair<std::string, std::string>> storedTranslations_;  // oldest first
  struct Pending {
    std::shared_ptr<std::optional<TranslationResult>> slot;
    map::OneShotSignal done;
  };
  std::map<std::string, Pending> inFlight_;
  std::map<std::string, QDateTime> pairFailures_;
  std::optional<map::OneShotSignal> loaded_;
  map::OneShotSignal jobChainTail_;
};

// The spans a translation keeps: web addresses, and outside Chinese the
// product name.
const QRegularExpression& protectedSpanPattern(const std::string& targetCode);

inline constexpr const char* kCommunityTranslationCacheKey = "community_translation_cache_v1";
inline constexpr const char* kCommunityTranslationEnabledKey = "community_translation_enabled_v1";

}  // namespace orvane::community
