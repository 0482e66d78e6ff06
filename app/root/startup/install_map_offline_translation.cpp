#include "root/startup/install_map_offline_translation.h"

#include <algorithm>
#include <memory>

#include "common/l10n/app_locales.h"
#include "common/l10n/app_localizations.h"
#include "common/l10n/message_lookup.h"
#include "map/translation/offline_enabled_scope.h"
#include "map/translation/offline_engine_host.h"
#include "map/translation/offline_translation_engine.h"
#include "map/translation/ui/model_download_dialog.h"
#include "platform/ui/scope.h"
#include "root/settings/language_names.h"

namespace orvane::root {
namespace {

// A catalogue code in the interface language ("zh-Hant" is looked up as
// "zh_Hant"), else in its own language, else as written.
QString languageDisplayName(const QWidget* context, const std::string& code) {
  std::string key = code;
  std::replace(key.begin(), key.end(), '-', '_');
  const common::LocaleParts uiLocale = common::parseLocaleName(common::appLocalizationsOf(context)->localeName());
  if (auto name = languageNameIn(languageTableKey(uiLocale), languageTableKey(common::parseLocaleName(key)))) {
    return QString::fromStdString(*name);
  }
  const std::string native = common::nativeLanguageName(common::parseLocaleName(key));
  return QString::fromStdString(native.empty() ? code : native);
}

// A free coroutine: the host's handler may go while the dialog is open.
QCoro::Task<bool> confirmWithDialog(QWidget* context, map::ModelDownloadRequest request,
                                    std::function<QCoro::Task<>()> start) {
  std::vector<QString> labels;
  for (const std::string& leg : request.legs) {
    labels.push_back(map::modelLegLabel(context, leg, [context](const std::string& code) {
      return languageDisplayName(context, code);
    }));
  }
  co_return co_await map::showModelDownloadDialog(context, std::move(labels), request.missingBytes,
                                                  map::OfflineTranslationEngine::instance(), std::move(start));
}

}  // namespace

map::OfflineEngineHost* createOfflineEngineHost(QWidget* root) {
  map::OfflineTranslationEngine& engine = map::OfflineTranslationEngine::instance();
  // The views below the root follow the engine's switch.
  platform::ui::provideScope(root, std::make_shared<map::OfflineEnabledScope>(map::OfflineEnabledScope{&engine.enabled()}));
  return new map::OfflineEngineHost(engine, confirmWithDialog, root);
}

}  // namespace orvane::root
