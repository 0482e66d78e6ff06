#include "root/startup/bootstrap_hooks.h"

#include <QPointer>
#include <QWidget>
#include <chrono>

#include "camera/astro_capture/ports.h"
#include "common/context/location_service.h"
#include "common/widgets/messages/snack_messages.h"
#include "platform/ui/navigator.h"
#include "root/app_root.h"
#include "root/home_rebuild_signal.h"
#include "root/locales/root_localization.h"

namespace orvane::root {
namespace {

constexpr std::chrono::seconds kRecordingNoticeTime{15};

}  // namespace

QString recordingStorageNoticeText(const common::AppLocalizations& cards, const std::optional<std::string>& folder,
                                   const std::optional<std::string>& fallbackFolder) {
  if (!fallbackFolder) return QString::fromStdString(cards.message("astrocam_storage_check_failed"));
  return QString::fromStdString(cards.formatMessage(
      "astrocam_storage_fallback", {{"folder", folder.value_or("")}, {"path", *fallbackFolder}}));
}

void showRecordingStorageNotice(const std::optional<std::string>& folder,
                                const std::optional<std::string>& fallbackFolder) {
  AppRoot* root = AppRoot::current();
  if (!root) return;
  const QString text = recordingStorageNoticeText(*common::appLocalizationsOf(root), folder, fallbackFolder);
  if (auto* messenger = common::SnackBarMessenger::of(&root->navigator())) messenger->hideCurrent();
  common::showSnackMessage(&root->navigator(), text, std::nullopt, kRecordingNoticeTime);
}

void onChosenLocaleChanged() {
  auto& location = common::LocationService::instance();
  location.devicePlaceName.reset();
  location.notifyChanged();
  homeRebuildSignal().notifyChanged();
}

void installBootstrapHooks() {
  static bool listening = false;
  if (!listening) {
    listening = true;
    common::chosenLocaleNotifier().addListener([] { onChosenLocaleChanged(); }).release();
  }
  camera::astroCaptureHooksPort.fill({.showRecordingStorageNotice = &showRecordingStorageNotice});
}

}  // namespace orvane::root
