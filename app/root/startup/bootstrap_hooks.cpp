#include "root/startup/bootstrap_hooks.h"

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <cmath>
#include <numbers>

#include "camera/astro_capture/ports.h"
#include "common/context/location_service.h"
#include "common/widgets/messages/snack_messages.h"
#include "community/feedback/ports.h"
#include "home/banners/home_banner_center.h"
#include "home/callbacks/ports.h"
#include "home/timers/second_ticker.h"
#include "planning/eclipse_planner/ports.h"
#include "planning/skyglow/skyglow_layer_state.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"
#include "root/app_root.h"
#include "root/home_rebuild_signal.h"
#include "root/locales/root_localization.h"

namespace orvane::root {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;
// Full-frame sensor width (mm), for the horizontal field of view.
constexpr double kFullFrameWidth = 36.0;
constexpr std::chrono::seconds kRecordingNoticeTime{15};
// The brightness fraction's bounds (mcd/m²): natural sky at the lower one,
// the brightest class at the upper one (their ratio is 4097.70…).
constexpr double kNaturalSky = 0.00174;
constexpr double kBrightestSky = 7.13;
constexpr double kUnknownFraction = 0.12;

}  // namespace

bool inViewfinderFrame(double azimuth, double altitude, const std::optional<ViewfinderCamera>& camera) {
  if (!camera) return true;
  const double fieldOfView = 2 * std::atan(kFullFrameWidth / (2 * camera->focalLength35)) * kDegrees;
  const double pitch = camera->pitch / kDegrees;
  const double alt = altitude / kDegrees;
  const double cosine = std::sin(pitch) * std::sin(alt) +
                        std::cos(pitch) * std::cos(alt) * std::cos((azimuth - camera->yaw) / kDegrees);
  const double distance = std::acos(std::clamp(cosine, -1.0, 1.0)) * kDegrees;
  if (std::isnan(distance)) return false;
  return distance <= fieldOfView / 2;
}

double skyglowBrightnessFraction(std::optional<double> brightness) {
  if (!brightness || *brightness < 0) return kUnknownFraction;
  const double v = *brightness;
  if (v <= kNaturalSky) return 0;
  if (v >= kBrightestSky) return 1;
  return std::clamp(std::log(v / kNaturalSky) / std::log(4097.701149425287), 0.0, 1.0);
}

double skyglowExposureFactor(const planning::SkyglowLayerState& layer) {
  if (!layer.data) return 0;
  return layer.data->overallLevel * skyglowBrightnessFraction(layer.brightness.value());
}

std::string chosenLocaleTag(const std::optional<common::LocaleParts>& chosen) {
  if (!chosen) return "en";
  std::string tag = chosen->language;
  if (chosen->script) tag += "-" + *chosen->script;
  if (chosen->region) tag += "-" + *chosen->region;
  return tag;
}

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
  home::homeCallbacksPort.fill({.startSecondTicker = &home::startSecondTicker});
  camera::astroCaptureHooksPort.fill({.showRecordingStorageNotice = &showRecordingStorageNotice});
  planning::eclipsePlannerHooksPort.fill({
      .inViewfinderFrame =
          [](double azimuth, double altitude) {
            const auto& camera = startupFeaturePort.get().publishedViewfinderCamera;
            return inViewfinderFrame(azimuth, altitude, camera ? camera() : std::nullopt);
          },
      .viewfinderOpen =
          [] {
            const auto& camera = startupFeaturePort.get().publishedViewfinderCamera;
            return camera && camera().has_value();
          },
      .skyglowExposureFactor = [] { return skyglowExposureFactor(planning::SkyglowLayerState::instance()); },
      .setCameraDirection =
          [](double azimuth) {
            if (const auto& set = startupFeaturePort.get().setCameraDirectionDeg) {
              set(azimuth);
            } else {
              platform::logLine("[eclipse] camera direction: the home map overlays are not available");
            }
          },
  });
  community::feedbackRootHooksPort.fill({.chosenLocaleTag = [] { return chosenLocaleTag(common::chosenLocaleNotifier().value()); }});
}

}  // namespace orvane::root
