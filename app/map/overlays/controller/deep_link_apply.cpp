#include "map/overlays/controller/deep_link_apply.h"

#include <chrono>
#include <exception>
#include <optional>

#include <nlohmann/json.hpp>

#include "map/overlays/controller/core/deep_link_routing.h"
#include "map/overlays/controller/home_map_controller.h"
#include "map/overlays/controller/ports.h"
#include "map/pins/home_map_pins.h"
#include "platform/core/async.h"
#include "platform/core/event_channel.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/log.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"
#include "platform/core/preferences.h"
#include "user_data/home_map_camera/home_map_camera_helpers.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

constexpr const char* kPrefDofAperture = "vf_dofAperture";

RepeatedLinkFilter& linkFilter() {
  static RepeatedLinkFilter filter;
  return filter;
}

std::int64_t steadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void logUnavailable(const std::string& what, const std::string& link) {
  platform::logLine("[deep link] " + what + " is not available; dropped " + link);
}

// The link text of a channel message, or none.
std::optional<std::string> linkOf(const nlohmann::json& message) {
  if (!message.is_object()) return std::nullopt;
  const auto link = message.find("link");
  if (link == message.end() || !link->is_string()) return std::nullopt;
  return link->get<std::string>();
}

QCoro::Task<> routeLink(std::string link) {
  const DeepLinkServicesPort& services = deepLinkServicesPort.get();
  if (isFileLink(link)) {
    if (!services.openExternalFile) co_return logUnavailable("opening external files", link);
    co_await services.openExternalFile(link);
    co_return;
  }
  if (const std::optional<std::string> sid = planSidFromLink(link)) {
    if (!services.openPlanBySid) co_return logUnavailable("opening plans", link);
    co_await services.openPlanBySid(*sid);
    co_return;
  }
  co_await applyDeepLink(std::move(link));
}

}  // namespace

QCoro::Task<> applyIncomingLink(std::string link) {
  if (!linkFilter().admit(link, steadyMs())) co_return;
  try {
    co_await routeLink(link);
  } catch (const std::exception& error) {
    platform::logLine("deep link apply error (" + link + "): " + error.what());
  }
}

QCoro::Task<> applyDeepLink(std::string link) {
  const auto& parse = deepLinkServicesPort.get().parseDeepLink;
  if (!parse) co_return logUnavailable("reading planning links", link);
  const std::optional<DeepLink> parsed = parse(link);
  if (!parsed) co_return;
  const DeepLink& values = *parsed;
  if (values.camera) placeHomeMapPin(HomeMapPinKind::camera, *values.camera, {.keepCameraHeight = true});
  if (values.scene) {
    PinPlacementOptions options;
    if (values.name) options.sceneLabel = values.name;
    placeHomeMapPin(HomeMapPinKind::scene, *values.scene, options);
  }
  if (values.aperture && *values.aperture > 0) setDofAperture(*values.aperture);
  if (values.focusDistance) user_data::applyFocusDistanceParameter(values.focusDistance);
  if (values.view) {
    const auto& open = deepLinkServicesPort.get().openEphemerisSection;
    if (const std::optional<int> section = featureSectionIndex(*values.view); section && open) open(*section);
  }
  std::optional<common::GeoPoint> target = values.centre;
  if (!target) target = values.camera;
  if (!target) target = values.scene;
  if (target || values.zoom || values.bearing || values.tilt) {
    co_await waitForMapView();
    HomeMapController::instance().moveCamera(
        {.target = target, .zoom = values.zoom, .animate = true, .bearing = values.bearing, .tilt = values.tilt});
  }
}

QCoro::Task<> waitForMapView() {
  const HomeMapController& controller = HomeMapController::instance();
  for (int round = 0; round < 60; ++round) {
    const MapEngineView* const view = controller.attachedMapView();
    if (view && view->cameraTarget()) co_return;
    co_await platform::delay(250ms);
  }
}

QCoro::Task<> listenDeepLinks() {
  static bool listening = false;
  if (listening) co_return;
  listening = true;
  // The subscription lasts as long as the process; it is never cancelled,
  // also not while the application object is torn down at exit.
  static auto* stream = new platform::Stream<nlohmann::json>(
      platform::EventChannel(platform::kDeepLinkChannel).receiveBroadcastStream());
  static auto* subscription = new platform::Subscription(stream->listen(
            [](const nlohmann::json& event) {
              if (const std::optional<std::string> link = linkOf(event)) {
                platform::runDetached(applyIncomingLink(*link));
              } else {
                platform::logLine("deep link stream error: an event without a link: " + event.dump());
              }
            },
            [](std::exception_ptr error) {
              try {
                std::rethrow_exception(error);
              } catch (const std::exception& failure) {
                platform::logLine(std::string("deep link stream error: ") + failure.what());
              }
            }));
  (void)subscription;
  std::optional<std::string> initial;
  try {
    const nlohmann::json answer =
        co_await platform::MethodChannel(platform::kDeepLinkChannel).invokeMethod("getInitialLink");
    initial = linkOf(answer);
  } catch (const std::exception& error) {
    platform::logLine(std::string("deep link initial-link error: ") + error.what());
  }
  if (initial) co_await applyIncomingLink(*initial);
}

platform::ValueNotifier<double>& dofAperture() {
  static platform::ValueNotifier<double> aperture = [] {
    const std::optional<double> stored = platform::Preferences::instance().getDouble(kPrefDofAperture);
    return platform::ValueNotifier<double>(stored ? clampDofAperture(*stored) : 8.0);
  }();
  return aperture;
}

void setDofAperture(double fNumber) {
  const double aperture = clampDofAperture(fNumber);
  dofAperture().setValue(aperture);
  platform::Preferences::instance().setDouble(kPrefDofAperture, aperture);
}

void resetDeepLinksForTesting() { linkFilter() = {}; }

}  // namespace orvane::map
