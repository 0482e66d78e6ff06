/*
 * Receives links from the host and carries them out on pins, planning time, lens and map camera.
 * Links from the event stream and the start link both enter through applyIncomingLink, which drops
 * repeats, routes by kind and logs failures. A planning link is applied as a fixed sequence of
 * awaited steps: if one throws, the earlier ones stay applied and the later ones are skipped. The
 * subscription and the repeat filter are process-wide statics. Actions that belong to other parts
 * are reached through ports whose functions may be unset, so they are tested before use.
 */
#include "map/overlays/controller/deep_link_apply.h"

#include <chrono>
#include <exception>
#include <optional>

#include <nlohmann/json.hpp>

#include "common/context/planning_context.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/camera_sensor.h"
#include "common/terrain/camera_ground_handover.h"
#include "common/terrain/camera_pin_ground_state.h"
#include "map/overlays/controller/core/deep_link_routing.h"
#include "map/overlays/controller/core/link_lens.h"
#include "map/overlays/controller/link_time.h"
#include "map/overlays/controller/ports.h"
#include "map/pins/camera_marker_link.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "map/state/home_map_camera_helpers.h"
#include "platform/core/async.h"
#include "platform/core/event_channel.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/log.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// The process's one subscription to incoming links.
struct DeepLinkListening {
  // Both are owned raw pointers, so no destructor runs at exit; a non-null stream also marks that
  // listening has begun.
  platform::Stream<nlohmann::json>* stream = nullptr;
  platform::Subscription* subscription = nullptr;
};

DeepLinkListening& deepLinkListening() {
  static DeepLinkListening listening;
  return listening;
}

RepeatedLinkFilter& linkFilter() {
  static RepeatedLinkFilter filter;
  return filter;
}

// The steady clock never jumps with changes of the system time, which keeps the filter's 3 s
// window true.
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
  // The type is tested because get<std::string>() throws for a value that is not text.
  if (link == message.end() || !link->is_string()) return std::nullopt;
  return link->get<std::string>();
}

// The body in use, as the link's lens values are converted for it.
DeepLink::Sensor currentSensor() {
  const common::CameraSensor body = common::selectedCameraNotifier().value().value_or(common::fallbackCameraBody());
  return {body.widthMm, body.heightMm};
}

// The camera pin of a link with its height and camera marker.
QCoro::Task<> applyLinkCamera(const DeepLink& values) {
  // Dereferences values.camera, so the caller must have checked it. The pin is placed before the
  // link's own height is set.
  placeHomeMapPin(HomeMapPinKind::camera, *values.camera, {.keepCameraHeight = true});
  if (values.cameraHeight) co_await homeMapPinSettings().setCameraHeight(*values.cameraHeight);
  if (values.cameraMarker) {
    co_await linkCameraMarker(values.cameraMarker->withoutLeadingPlus, values.cameraMarker->height);
  } else {
    // A camera link without a marker clears the marker link, so one left by an earlier link does
    // not stay in force for the new position.
    co_await common::clearCameraMarkerLink(common::CameraPinGroundState::instance());
  }
}

// The planning time, the camera's aim and its focal length of a link.
QCoro::Task<> applyLinkTimeAimAndLens(const DeepLink& values) {
  HomeMapPinSettings& pins = homeMapPinSettings();
  if (values.time) {
    // The place helps to resolve a time written without a zone: the camera comes first, then the
    // scene, then the map centre.
    std::optional<common::GeoPoint> place = values.camera;
    if (!place) place = values.scene;
    if (!place) place = values.centre;
    if (const std::optional<base::DateTime> time = resolveLinkTime(*values.time, place, values.timeZone)) {
      common::setPlanningTime(time, false);
    } else {
      platform::logLine("[deep link] the time " + *values.time + " does not read; the planning time stays");
    }
  }
  if (values.azimuth || values.elevationAngle) {
    // A link may give just one of the two angles; the other is filled in with the pin's current
    // value, so an azimuth alone leaves the pitch as it is.
    co_await pins.aimCameraAt(values.azimuth.value_or(pins.cameraDirectionDeg().value()),
                              values.elevationAngle.value_or(pins.cameraPitchDeg().value()));
  }
  // The orientation is used here to choose the sensor side for the conversion; the pin's own
  // portrait setting is not changed.
  const bool portrait = values.portrait.value_or(pins.cameraPortrait().value());
  std::optional<double> focal;
  // A focal length takes precedence over an angle of view, and the angle is not tried when the
  // focal length fails to convert. With no usable result the current focal length stays.
  if (values.focalLength) {
    focal = linkFocalForSensor(*values.focalLength, values.sensor, currentSensor(), portrait);
  } else if (values.angleOfView) {
    focal = linkFocalForAngleOfView(*values.angleOfView, currentSensor(), portrait);
  }
  if (focal) co_await pins.setCameraFocalMm(*focal);
}

// The link is taken by value so that the coroutine owns its text across suspensions. File links
// are tested first, so a plan link whose path ends in ".kml" would open as a file.
QCoro::Task<> routeLink(std::string link) {
  const DeepLinkServicesPort& services = deepLinkServicesPort.get();
  if (isFileLink(link)) {
    if (!services.openExternalFile) co_return logUnavailable("opening external files", link);
    co_await services.openExternalFile(link);
    co_return;
  }
  if (const std::optional<std::string> sid = planSidFromLink(link)) {
    const auto& openPlan = deepLinkPlansPort.get().openPlanBySid;
    if (!openPlan) co_return logUnavailable("opening plans", link);
    co_await openPlan(*sid);
    co_return;
  }
  co_await applyDeepLink(std::move(link));
}

}  // namespace

QCoro::Task<> applyIncomingLink(std::string link) {
  // The link is recorded as handled before any work starts, so a repeat that arrives while the
  // first is still being applied is dropped too.
  if (!linkFilter().admit(link, steadyMs())) co_return;
  try {
    // Passes a copy, because the handler below still needs the text for its log line.
    co_await routeLink(link);
  } catch (const std::exception& error) {
    platform::logLine("deep link apply error (" + link + "): " + error.what());
  }
}

QCoro::Task<> applyDeepLink(std::string link) {
  const auto& parse = deepLinkServicesPort.get().parseDeepLink;
  if (!parse) co_return logUnavailable("reading planning links", link);
  const std::optional<DeepLink> parsed = parse(link);
  // A link that does not parse ends here, before anything has been changed.
  if (!parsed) co_return;
  // Refers to `parsed` in this coroutine's frame, which outlives the awaited helpers that take it
  // by reference.
  const DeepLink& values = *parsed;
  if (values.camera) co_await applyLinkCamera(values);
  if (values.scene) {
    PinPlacementOptions options;
    // The link's name serves as the label of the scene pin; without a scene it is not used.
    if (values.name) options.sceneLabel = values.name;
    placeHomeMapPin(HomeMapPinKind::scene, *values.scene, options);
    if (values.sceneHeight) co_await homeMapPinSettings().saveSceneHeight(*values.sceneHeight);
  }
  // Also runs for a camera without a ground elevation and then publishes none, so that the
  // elevation of the previous position is not kept for the new one.
  if (values.groundElevation || values.camera) {
    common::publishCameraGroundElevation(common::CameraPinGroundState::instance(), values.groundElevation);
  }
  co_await applyLinkTimeAimAndLens(values);
  // The comparison is false for NaN as well, so zero, negative and NaN apertures are all ignored.
  if (values.aperture && *values.aperture > 0) {
    if (const auto& setAperture = deepLinkViewfinderPort.get().setDofAperture) {
      setAperture(*values.aperture);
    } else {
      logUnavailable("the depth-of-field aperture", link);
    }
  }
  if (values.focusDistance) map::applyFocusDistanceParameter(values.focusDistance);
  if (values.view) {
    const auto& open = deepLinkServicesPort.get().openEphemerisSection;
    // An id without a section, such as "weather.tide", or an unset port is passed over without a
    // log line.
    if (const std::optional<int> section = featureSectionIndex(*values.view); section && open) open(*section);
  }
  // The map goes to the explicit centre if there is one, else to the camera, else to the scene.
  std::optional<common::GeoPoint> target = values.centre;
  if (!target) target = values.camera;
  if (!target) target = values.scene;
  // Zoom, bearing or tilt alone is enough to move the map; the target is then passed as none.
  if (target || values.zoom || values.bearing || values.tilt) {
    // A link can arrive before the map view exists, for instance at start. The wait ends without
    // an error after its last round, so the move is requested either way.
    co_await waitForMapView();
    homeMapCamera().moveCamera(
        {.target = target, .zoom = values.zoom, .animate = true, .bearing = values.bearing, .tilt = values.tilt});
  }
}

QCoro::Task<> waitForMapView() {
  for (int round = 0; round < 60; ++round) {
    // Looked up anew in each round, since a view may be attached during the delay. Sixty rounds of
    // 250 ms add up to about 15 s.
    const MapEngineView* const view = homeMapCamera().attachedMapView();
    if (view && view->cameraTarget()) co_return;
    co_await platform::delay(250ms);
  }
}

QCoro::Task<> listenDeepLinks() {
  DeepLinkListening& listening = deepLinkListening();
  // There is no suspension between this test and the assignment below, so a second call made while
  // the first awaits the initial link returns here.
  if (listening.stream) co_return;
  // The subscription lasts as long as the process; it is never cancelled,
  // also not while the application object is torn down at exit.
  listening.stream = new platform::Stream<nlohmann::json>(
      platform::EventChannel(platform::kDeepLinkChannel).receiveBroadcastStream());
  // Subscribing comes before the query for the start link, so that a link arriving during the
  // query is not missed; one delivered both ways is caught by the repeat filter.
  listening.subscription = new platform::Subscription(listening.stream->listen(
      [](const nlohmann::json& event) {
        if (const std::optional<std::string> link = linkOf(event)) {
          // The callback is no coroutine and cannot await, so the link runs as a detached task;
          // applyIncomingLink catches and logs standard exceptions itself.
          platform::runDetached(applyIncomingLink(*link));
        } else {
          platform::logLine("deep link stream error: an event without a link: " + event.dump());
        }
      },
      [](std::exception_ptr error) {
        try {
          // An exception_ptr gives no access to its message, so it is rethrown to be caught by
          // type.
          std::rethrow_exception(error);
        } catch (const std::exception& failure) {
          platform::logLine(std::string("deep link stream error: ") + failure.what());
        }
      }));
  std::optional<std::string> initial;
  // A failed query is logged and leaves `initial` empty; the subscription made above stays active.
  try {
    const nlohmann::json answer =
        co_await platform::MethodChannel(platform::kDeepLinkChannel).invokeMethod("getInitialLink");
    initial = linkOf(answer);
  } catch (const std::exception& error) {
    platform::logLine(std::string("deep link initial-link error: ") + error.what());
  }
  if (initial) co_await applyIncomingLink(*initial);
}

void resetDeepLinksForTesting() { linkFilter() = {}; }

void stopListeningDeepLinksForTesting() {
  DeepLinkListening& listening = deepLinkListening();
  // The subscription goes before the stream it came from. Resetting the struct afterwards clears
  // the pointers, which lets listenDeepLinks start again; deleting null pointers does nothing if
  // it never ran.
  delete listening.subscription;
  delete listening.stream;
  listening = {};
}

}  // namespace orvane::map
