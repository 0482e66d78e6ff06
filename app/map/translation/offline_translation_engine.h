#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "map/translation/core/translation_model_catalog.h"
#include "map/translation/offline_translation_backend.h"
#include "map/translation/one_shot_signal.h"
#include "map/translation/translation_model_store.h"
#include "platform/core/completer.h"
#include "platform/core/value_notifier.h"

namespace orvane::platform::web {
class WebPageHost;
}

namespace orvane::map {

class TranslationPageServer;

// One hidden web view and the page loaded in it. The serial tells a new view
// from an old one that happened to sit at the same address.
struct EnginePageBridge {
  platform::web::WebPageHost* page = nullptr;
  std::uint64_t serial = 0;
  bool operator==(const EnginePageBridge&) const = default;
};

struct DownloadProgress {
  std::int64_t received = 0;
  std::int64_t total = 0;
  bool operator==(const DownloadProgress&) const = default;
};

// The legs that still need files, in route order, and how many bytes are missing.
struct ModelDownloadRequest {
  std::vector<std::string> legs;
  std::int64_t missingBytes = 0;
};

// Asks the user whether to download; the start action downloads and verifies.
using ModelDownloadConfirmation =
    std::function<QCoro::Task<bool>(ModelDownloadRequest request, std::function<QCoro::Task<>()> start)>;

// The on-device translator: a page in a hidden web view (the host hands it
// bridges) that runs the translation models and answers JSON requests. It
// keeps the on/off switch, the model catalogue and store, and serves the page
// from a fresh loopback server for every page load.
class OfflineTranslationEngine final : public OfflineTranslationCalls {
 public:
  struct Options {
    QString assetRoot;  // the page assets and "models.json"; ends with "/"
    std::string modelFileHost;
    std::function<std::filesystem::path()> modelFolder;  // empty: the application's
    std::chrono::milliseconds pageLimit{12000};          // for a bridge and for "ready"
    std::chrono::milliseconds replyLimit{110000};
    std::chrono::milliseconds downloadLimit{420000};
  };
  static Options defaultOptions();

  // The process's engine, created on first use.
  static OfflineTranslationEngine& instance();

  explicit OfflineTranslationEngine(Options options);
  ~OfflineTranslationEngine() override;

  // Translation service side.
  bool isEnabled() const { return enabled_.value(); }
  bool supportsLanguage(const std::string& code) const { return catalog_ && catalog_->hasLanguage(code); }
  QCoro::Task<std::string> identifyLanguage(std::string text);
  QCoro::Task<> prepareModels(std::string source, std::string target);
  QCoro::Task<std::string> translateOffline(std::string text, std::string source, std::string target);

  // Host, switch and dialog side.
  QCoro::Task<> ensureInitialized();
  QCoro::Task<> setEnabled(bool value);
  platform::ValueNotifier<bool>& enabled() { return enabled_; }
  platform::ValueNotifier<std::optional<DownloadProgress>>& progress() { return progress_; }
  void setConfirmationHandler(ModelDownloadConfirmation handler) { confirmation_ = std::move(handler); }
  bool hasConfirmationHandler() const { return bool(confirmation_); }
  TranslationModelStore& store() { return store_; }
  const TranslationModelCatalog* catalog() const { return catalog_.get(); }
  // The current page server's address, for the view's navigation rule.
  std::optional<QString> pageUrl() const;

  EnginePageBridge newBridge(platform::web::WebPageHost& page) { return {&page, ++bridgeSerial_}; }
  QCoro::Task<> attachBridge(EnginePageBridge bridge);
  QCoro::Task<> detachBridge(EnginePageBridge bridge);
  void markUnavailable(EnginePageBridge bridge);
  void onPageMessage(EnginePageBridge bridge, const std::string& text);

  // OfflineTranslationCalls
  QCoro::Task<nlohmann::json> request(std::string method, nlohmann::json args) override;
  QCoro::Task<> prepareTranslationPair(std::string source, std::string target) override;

 private:
  QCoro::Task<> initialize();
  QCoro::Task<std::string> callPage(std::string method, nlohmann::json args);
  QCoro::Task<> downloadWithTimeLimit(std::vector<TranslationModelFile> files);
  bool isCurrent(const EnginePageBridge& bridge) const { return bridge_ && *bridge_ == bridge; }

  Options options_;
  platform::ValueNotifier<bool> enabled_{false};
  platform::ValueNotifier<std::optional<DownloadProgress>> progress_{std::nullopt};
  TranslationModelStore store_;
  ModelDownloadConfirmation confirmation_;
  std::unique_ptr<TranslationModelCatalog> catalog_;
  std::unique_ptr<TranslationPageServer> server_;
  std::optional<OneShotSignal> initialization_;
  bool initialized_ = false;
  std::optional<EnginePageBridge> bridge_;
  std::uint64_t bridgeSerial_ = 0;
  OneShotSignal attached_;
  std::optional<OneShotSignal> ready_;
  std::int64_t requestCounter_ = 0;
  bool unavailable_ = false;
  std::map<std::int64_t, platform::Completer<nlohmann::json>> pending_;
};

// The preference that keeps the switch.
inline constexpr const char* kOfflineTranslationEnabledKey = "community_translation_bergamot_enabled_v1";

// Reads "models.json" under the asset root.
TranslationModelCatalog loadModelCatalog(const QString& assetRoot, const std::string& modelFileHost);

}  // namespace orvane::map
