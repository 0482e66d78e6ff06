#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "map/translation/offline_translation_engine.h"
#include "map/translation/one_shot_signal.h"
#include "platform/core/listenable.h"

namespace orvane::platform::web {
class WebPageHost;
}

namespace orvane::map {

// Keeps the offline engine's hidden web view alive while offline translation
// is on: creates it, wires its messages and failures to the engine, and hands
// the engine a fresh bridge for every view; tears it down when the switch
// goes off or the host goes. It shows nothing itself.
class OfflineEngineHost : public QWidget {
 public:
  // The host asks the user to confirm a download through `confirm` (the
  // download dialog over `dialogParent`'s window).
  using Confirm = std::function<QCoro::Task<bool>(QWidget* context, ModelDownloadRequest request,
                                                  std::function<QCoro::Task<>()> start)>;
  OfflineEngineHost(OfflineTranslationEngine& engine, Confirm confirm, QWidget* parent);
  ~OfflineEngineHost() override;

  // Appends one synchronisation with the switch to the serial chain.
  void scheduleSync();
  // The engine's confirmation handler while the host lives.
  QCoro::Task<bool> confirmDownload(ModelDownloadRequest request, std::function<QCoro::Task<>()> start);

  // The hidden page, when one exists.
  platform::web::WebPageHost* page() const { return page_.get(); }
  // Completes when every synchronisation queued so far has run.
  QCoro::Task<> settled();

 private:
  QCoro::Task<> synchronise();
  QCoro::Task<> create();
  QCoro::Task<> teardown();

  OfflineTranslationEngine& engine_;
  Confirm confirm_;
  std::unique_ptr<platform::web::WebPageHost> page_;
  std::optional<EnginePageBridge> bridge_;
  OneShotSignal chain_;
  platform::ListenerHandle enabledListener_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The script that gives the page its way to the application:
// OrvaneTranslation.postMessage(text) calls the handler "OrvaneTranslation".
extern const char* const kOfflineBridgeScript;

}  // namespace orvane::map
