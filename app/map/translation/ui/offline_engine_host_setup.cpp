/*
 * Wires the offline translation engine into a widget tree and supplies its way of asking for model
 * downloads. createOfflineEngineHost first publishes the engine's enabled notifier as a scope on
 * the root, then builds the host with a handler that runs confirmWithDialog for a download
 * request. That coroutine turns the request's legs into labels and passes the dialog's answer back
 * to the host.
 */
#include "map/translation/ui/offline_engine_host_setup.h"

#include <memory>
#include <utility>
#include <vector>

#include "map/translation/offline_enabled_scope.h"
#include "map/translation/offline_engine_host.h"
#include "map/translation/offline_translation_engine.h"
#include "map/translation/ui/model_download_dialog.h"
#include "platform/ui/scope.h"

namespace orvane::map {
namespace {

// A free coroutine: the host's handler may go while the dialog is open.
QCoro::Task<bool> confirmWithDialog(QWidget* context, LanguageNamer languageName, ModelDownloadRequest request,
                                    std::function<QCoro::Task<>()> start) {
  std::vector<QString> labels;
  for (const std::string& leg : request.legs) {
    labels.push_back(modelLegLabel(context, leg, [context, &languageName](const std::string& code) {
      return languageName(context, code);
    }));
  }
  co_return co_await showModelDownloadDialog(context, std::move(labels), request.missingBytes,
                                                  OfflineTranslationEngine::instance(), std::move(start));
}

}  // namespace

OfflineEngineHost* createOfflineEngineHost(QWidget* root, LanguageNamer languageName) {
  OfflineTranslationEngine& engine = OfflineTranslationEngine::instance();
  // The views below the root follow the engine's switch.
  platform::ui::provideScope(root, std::make_shared<OfflineEnabledScope>(OfflineEnabledScope{&engine.enabled()}));
  return new OfflineEngineHost(
      engine,
      [languageName = std::move(languageName)](QWidget* context, ModelDownloadRequest request,
                                               std::function<QCoro::Task<>()> start) {
        // The handler passes a copy of languageName, not a reference to its capture, so the
        // coroutine keeps its own namer and the handler can serve later requests.
        return confirmWithDialog(context, languageName, std::move(request), std::move(start));
      },
      root);
}

}  // namespace orvane::map
