/*
 * Turns translation calls into scripts run in a hidden web page and matches the page's replies to
 * them by request number. attachBridge starts a server for the page and loads it, the page's ready
 * message lets callPage go on, and onPageMessage completes the waiting entry in pending_. A failed
 * call marks its bridge unavailable, which fails the other waiting requests, and the next call
 * attaches the bridge again. Events that carry an old bridge are dropped. Separately,
 * prepareModels compares the files a language pair needs with the store and has missing ones
 * confirmed before a download.
 */
#include "map/translation/offline_translation_engine.h"

#include <QFile>
#include <QTimer>
#include <QUrl>
#include <set>
#include <utility>

#include "base/json_parse.h"
#include "common/widgets/controls/web_page_bridge.h"
#include "map/translation/core/offline_page_message.h"
#include "map/translation/translation_page_server.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/web/web_page_host.h"

namespace orvane::map {
namespace {

// The host name the catalogue's model files must be on.
constexpr const char* kModelFileHost = "models.orvane.app";

// Builds the exception without throwing it, so it can be stored in a signal or a completer and
// surface at whoever waits there.
std::exception_ptr stateError(const char* text) {
  return std::make_exception_ptr(OfflineTranslationError(OfflineTranslationErrorKind::state, text));
}

[[noreturn]] void failState(const char* text) { std::rethrow_exception(stateError(text)); }

// Wraps a completer in a task so that withTimeout can limit the wait. The completer is taken by
// value and so lives in the coroutine frame.
template <typename T>
QCoro::Task<T> awaitCompleter(platform::Completer<T> completer) {
  if constexpr (std::is_void_v<T>) {
    co_await completer;
  } else {
    co_return co_await completer;
  }
}

nlohmann::json textArguments(std::initializer_list<std::pair<const char*, std::string>> members) {
  nlohmann::json args = nlohmann::json::object();
  for (const auto& [name, value] : members) args[name] = value;
  return args;
}

}  // namespace

OfflineTranslationEngine::Options OfflineTranslationEngine::defaultOptions() {
  return {.assetRoot = TranslationPageServer::kAssetRoot, .modelFileHost = kModelFileHost, .modelFolder = {}};
}

OfflineTranslationEngine& OfflineTranslationEngine::instance() {
  static OfflineTranslationEngine* engine = new OfflineTranslationEngine(defaultOptions());  // lives for the process
  return *engine;
}

OfflineTranslationEngine::OfflineTranslationEngine(Options options)
    : options_(std::move(options)),
      store_(options_.modelFolder) {}

// Defined here because the header only forward-declares TranslationPageServer, and destroying
// server_ needs the complete type.
OfflineTranslationEngine::~OfflineTranslationEngine() = default;

// The file name is appended without a separator, so assetRoot must end with "/". An unreadable
// file gives a state error, text that is not JSON a format error.
TranslationModelCatalog loadModelCatalog(const QString& assetRoot, const std::string& modelFileHost) {
  QFile file(assetRoot + QStringLiteral("models.json"));
  if (!file.open(QIODevice::ReadOnly)) {
    throw OfflineTranslationError(OfflineTranslationErrorKind::state, "Offline translation model manifest missing");
  }
  const nlohmann::json document = base::parseJsonOrDiscarded(file.readAll().toStdString());
  if (document.is_discarded()) {
    throw OfflineTranslationError(OfflineTranslationErrorKind::format, "Invalid offline translation model manifest");
  }
  return TranslationModelCatalog::parse(document, modelFileHost);
}

std::optional<QString> OfflineTranslationEngine::pageUrl() const {
  return server_ ? server_->pageUrl() : std::nullopt;
}

QCoro::Task<> OfflineTranslationEngine::ensureInitialized() {
  if (initialized_) co_return;
  // The first caller runs the initialisation; callers that arrive meanwhile skip this block and
  // wait on the same signal below. The first caller also gets its failure from that wait.
  if (!initialization_) {
    initialization_.emplace();
    const OneShotSignal outcome = *initialization_;
    try {
      co_await initialize();
      outcome.complete();
    } catch (...) {
      // Kept for the rest of the run: every later call gets the same failure.
      outcome.fail(std::current_exception());
    }
  }
  co_await initialization_->wait();
}

QCoro::Task<> OfflineTranslationEngine::initialize() {
  // If this throws, the switch stays off whatever the saved preference says, and initialized_
  // stays false.
  catalog_ = std::make_unique<TranslationModelCatalog>(loadModelCatalog(options_.assetRoot, options_.modelFileHost));
  enabled_.setValue(platform::Preferences::instance().getBool(kOfflineTranslationEnabledKey).value_or(false));
  initialized_ = true;
  co_return;
}

QCoro::Task<> OfflineTranslationEngine::setEnabled(bool value) {
  // Must come first: a later initialisation would overwrite the new value with the saved
  // preference.
  co_await ensureInitialized();
  if (!value) store_.cancelDownloads();
  enabled_.setValue(value);
  auto& preferences = platform::Preferences::instance();
  preferences.setBool(kOfflineTranslationEnabledKey, value);
  preferences.flush();
}

QCoro::Task<std::string> OfflineTranslationEngine::identifyLanguage(std::string text) {
  co_return co_await callPage("identify", textArguments({{"text", std::move(text)}}));
}

QCoro::Task<std::string> OfflineTranslationEngine::translateOffline(std::string text, std::string source,
                                                                    std::string target) {
  co_return co_await callPage(
      "translate", textArguments({{"text", std::move(text)}, {"source", std::move(source)}, {"target", std::move(target)}}));
}

QCoro::Task<nlohmann::json> OfflineTranslationEngine::request(std::string method, nlohmann::json args) {
  // The reply is wrapped in JSON again to fit the interface, whose callers test it with
  // is_string().
  co_return nlohmann::json(co_await callPage(std::move(method), std::move(args)));
}

QCoro::Task<> OfflineTranslationEngine::prepareTranslationPair(std::string source, std::string target) {
  co_await prepareModels(std::move(source), std::move(target));
}

QCoro::Task<std::string> OfflineTranslationEngine::callPage(std::string method, nlohmann::json args) {
  if (!enabled_.value()) failState("Offline translation disabled");
  // With the default limits a call can wait 12 s here for a view and another 12 s below for the
  // ready message, before the 110 s for the reply begin.
  if (!bridge_) co_await platform::withTimeout(attached_.wait(), options_.pageLimit);
  // A page that failed earlier gets a new server and a fresh load in the same view, so one failure
  // does not disable the engine for good.
  if (unavailable_ && bridge_) co_await attachBridge(*bridge_);
  if (!ready_) failState("Offline engine not mounted");
  try {
    co_await platform::withTimeout(ready_->wait(), options_.pageLimit);
  } catch (...) {
    if (bridge_) markUnavailable(*bridge_);
    throw;
  }
  // The view may have been detached during the waits above. The copy taken next ties this request
  // to one page even if another view is attached later.
  if (!bridge_) failState("Offline engine not mounted");
  const EnginePageBridge bridge = *bridge_;
  const std::int64_t id = ++requestCounter_;
  platform::Completer<nlohmann::json> slot;
  // Registered before the script runs, because the reply may arrive before runPageScript returns.
  // Numbers are not reused, so a late reply cannot reach a newer request.
  pending_.emplace(id, slot);
  std::exception_ptr failure;
  std::string text;
  try {
    try {
      co_await common::runPageScript(common::WebPageBridge{*bridge.page},
                                     QString::fromStdString(offlinePageRequestScript(id, method, args)));
    } catch (...) {
      // Ends the wait below at once instead of after the full reply limit. The slot may already be
      // completed by a reply or by markUnavailable.
      if (!slot.isCompleted()) slot.completeError(stateError("Offline engine unavailable"));
    }
    const nlohmann::json value = co_await platform::withTimeout(awaitCompleter(slot), options_.replyLimit);
    if (!value.is_string()) failState("Offline translation failed");
    text = value.get<std::string>();
  } catch (...) {
    failure = std::current_exception();
  }
  // Even a failure reported for this one request gives up the whole page: other waiting requests
  // fail with it and the next call reloads.
  if (failure) markUnavailable(bridge);
  pending_.erase(id);
  if (failure) std::rethrow_exception(failure);
  co_return text;
}

void OfflineTranslationEngine::onPageMessage(EnginePageBridge bridge, const std::string& text) {
  if (!isCurrent(bridge)) return;
  const OfflinePageMessage message = decodeOfflinePageMessage(text);
  switch (message.kind) {
    case OfflinePageMessage::Kind::malformed:
      markUnavailable(bridge);
      return;
    case OfflinePageMessage::Kind::ready:
      if (ready_) ready_->complete();
      return;
    case OfflinePageMessage::Kind::reply:
      break;
  }
  if (!message.id) return;
  const auto entry = pending_.find(*message.id);
  if (entry == pending_.end()) return;  // timed out or failed already
  // The entry is removed before the slot completes, since completing it may resume callPage, which
  // erases the same number itself.
  platform::Completer<nlohmann::json> slot = entry->second;
  pending_.erase(entry);
  if (slot.isCompleted()) return;
  if (message.failed) {
    slot.completeError(stateError("Offline translation failed"));
  } else {
    slot.complete(message.result);
  }
}

void OfflineTranslationEngine::markUnavailable(EnginePageBridge bridge) {
  if (!isCurrent(bridge)) return;
  unavailable_ = true;
  if (ready_) ready_->fail(stateError("Offline engine unavailable"));
  // The map is emptied first, so requests that resume during the loop can change pending_ or come
  // back here without disturbing the iteration.
  auto pending = std::exchange(pending_, {});
  for (auto& [id, slot] : pending) {
    if (!slot.isCompleted()) slot.completeError(stateError("Offline engine unavailable"));
  }
}

QCoro::Task<> OfflineTranslationEngine::attachBridge(EnginePageBridge bridge) {
  if (server_) {
    std::unique_ptr<TranslationPageServer> old = std::move(server_);
    co_await old->stop();
  }
  // bridge_ and ready_ are set before attached_ completes, because a callPage waiting on it tests
  // both next. ready_ is replaced since the old signal may already have completed or failed.
  bridge_ = bridge;
  unavailable_ = false;
  ready_.emplace();
  attached_.complete();
  try {
    co_await ensureInitialized();
    auto server = std::make_unique<TranslationPageServer>(*catalog_, store_, options_.assetRoot);
    TranslationPageServer* started = server.get();
    server_ = std::move(server);
    co_await started->start();
    if (!isCurrent(bridge)) {
      // A detach or a newer attachment during the start may have destroyed this server, so the
      // pointer is only compared until server_ proves to own it still.
      if (server_.get() == started) {
        co_await started->stop();
        server_.reset();
      }
      co_return;
    }
    co_await common::loadPageUrl(common::WebPageBridge{*bridge.page}, QUrl(*started->pageUrl()));
  } catch (...) {
    // The error is not passed on to the caller of attachBridge; calls waiting for the page learn
    // of it when markUnavailable fails ready_.
    platform::logLine("[translation] the offline engine page did not load: " +
                      platform::describeError(std::current_exception()));
    markUnavailable(bridge);
  }
}

QCoro::Task<> OfflineTranslationEngine::detachBridge(EnginePageBridge bridge) {
  if (!isCurrent(bridge)) co_return;
  // Must precede the reset of bridge_, or isCurrent would refuse it and the waiting requests would
  // be left to time out.
  markUnavailable(bridge);
  bridge_.reset();
  ready_.reset();
  // A new signal makes later calls wait for the next view instead of passing on the old
  // completion.
  attached_ = OneShotSignal();
  try {
    // A blank document stops the old page's scripts.
    co_await bridge.page->loadHtml(QStringLiteral("<!doctype html>"), QUrl(QStringLiteral("about:blank")));
  } catch (const std::exception&) {
    // The view may already be going; it is disposed next either way.
  }
  if (server_) {
    std::unique_ptr<TranslationPageServer> old = std::move(server_);
    co_await old->stop();
  }
}

QCoro::Task<> OfflineTranslationEngine::prepareModels(std::string source, std::string target) {
  co_await ensureInitialized();
  const std::vector<TranslationModelFile> files = catalog_->filesFor(source, target);
  std::set<std::string> missing;
  std::int64_t missingBytes = 0;
  for (const TranslationModelFile& file : files) {
    // If two legs share a missing file of 5 bytes, it is counted once, as filesFor lists each
    // digest once, yet both legs are named in the request.
    if (!store_.verifiedModelFile(file)) {
      missing.insert(file.sha256);
      missingBytes += file.size;
    }
  }
  if (missing.empty()) co_return;
  ModelDownloadRequest request{.legs = {}, .missingBytes = missingBytes};
  for (const std::string& leg : catalog_->routeFor(source, target)) {
    const auto* legFiles = catalog_->find(leg);
    if (legFiles == nullptr) continue;
    for (const TranslationModelFile& file : *legFiles) {
      if (missing.contains(file.sha256)) {
        request.legs.push_back(leg);
        break;
      }
    }
  }
  // Tested only once files are missing, so a pair whose models are all present succeeds without a
  // handler and with the switch off.
  if (!confirmation_ || !enabled_.value()) failState("Offline model confirmation unavailable");
  const bool accepted =
      co_await confirmation_(std::move(request), [this, files]() -> QCoro::Task<> { return downloadWithTimeLimit(files); });
  if (!accepted) {
    // Declining also turns offline translation off and saves that, so the user is not asked again
    // until it is switched back on.
    co_await setEnabled(false);
    failState(kModelDownloadCancelled);
  }
}

QCoro::Task<> OfflineTranslationEngine::downloadWithTimeLimit(std::vector<TranslationModelFile> files) {
  QTimer limit;
  limit.setSingleShot(true);
  // The limit covers the whole set of files, 7 minutes by default, not each file.
  QObject::connect(&limit, &QTimer::timeout, [this] { store_.cancelDownloads(); });
  limit.start(options_.downloadLimit);
  std::exception_ptr failure;
  try {
    co_await store_.downloadModelFiles(std::move(files), [this](std::int64_t completed, std::int64_t total) {
      progress_.setValue(DownloadProgress{completed, total});
    });
  } catch (...) {
    failure = std::current_exception();
  }
  limit.stop();
  // An empty value means no download is running; it is set after success and failure alike, which
  // is why the exception is held back until here.
  progress_.setValue(std::nullopt);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace orvane::map
