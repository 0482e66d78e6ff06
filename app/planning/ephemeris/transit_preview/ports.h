#pragma once

#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include <QImage>

#include "common/state/core/port_registry.h"
#include "planning/ephemeris/transit_preview/core/transit_preview_target.h"
#include "platform/core/listener_handle.h"

class QWidget;

namespace orvane::planning::ephemeris {

// What the aircraft transit preview pane needs of the live aircraft, the
// viewfinder, the overlay settings and the connected camera. Every member is
// optional: without the live-aircraft layer the pane holds no feed, without a
// camera it offers no camera button, without a sky view its picture box says
// that the sky view is not available.
struct TransitPreviewServicesPort {
  using Listen = std::function<platform::ListenerHandle(std::function<void()> listener)>;

  // The live-aircraft layer switch.
  std::function<bool()> liveAircraftLayerOn{};
  Listen listenLiveAircraftLayer{};
  // Takes and gives back the live aircraft feed for the holder transitPreview.
  std::function<void()> holdAircraftFeed{};
  std::function<void()> releaseAircraftFeed{};
  // The feed's updates and its current transit.
  Listen listenAircraftFeed{};
  // "sun" or "moon": the body of the transit the feed follows, and of the
  // first prediction of the feed's selected transit candidate.
  std::function<std::optional<std::string>()> followedTransitBody{};
  std::function<std::optional<std::string>()> selectedCandidateTransitBody{};
  // The planner's aircraft focus request.
  std::function<std::optional<AircraftFocus>()> focusRequest{};
  Listen listenFocusRequest{};
  // Clears the planner's chosen aircraft and its focus request.
  std::function<void()> clearChosenAircraft{};
  // Publishes a focus request for an aircraft (altitude in metres).
  std::function<void(const std::string& id, double altitudeMetres, double latitude, double longitude)>
      requestAircraftFocus{};
  // Whether the viewfinder overlay draws aircraft at all, and the switch to
  // draw the transit candidates.
  std::function<bool()> overlayAircraftOff{};
  std::function<void()> setOverlayAircraftTransits{};
  // The first-use prompt of live aircraft; answers whether to go on.
  std::function<QCoro::Task<bool>(QWidget* context)> promptAirplaneLiveFirstUse{};
  // Draws the Sun and Moon as images while the pane lives; answers what puts
  // the previous drawing back. Also draws them as circles when they were off.
  std::function<std::function<void()>()> showBodiesAsImages{};
  std::function<void()> showBodiesWhenOff{};
  // The sky view: the viewfinder reduced to the sky, keyed by `key`, aimed at
  // the direction when given (else following the aircraft).
  std::function<QWidget*(const std::string& key, std::optional<SkyDirection> aim, double focalLength,
                         QWidget* parent)>
      buildSkyView{};
  // The connected camera's live preview: whether a camera is connected, the
  // device notifiers, start (answers whether it started) and stop, the
  // current image and the rotation setting.
  std::function<bool()> cameraConnected{};
  Listen listenDevices{};
  std::function<QCoro::Task<bool>(std::function<void()> onEnded)> startCameraPreview{};
  std::function<void()> stopCameraPreview{};
  std::function<QImage()> cameraPreviewImage{};
  Listen listenCameraPreview{};
  std::function<int()> cameraPreviewRotation{};
  // Opens the full-screen preview of the target.
  std::function<void(const TransitPreviewTarget& target)> openFullscreen{};
};
inline common::Port<TransitPreviewServicesPort> transitPreviewServicesPort{
    "planning/ephemeris/transit_preview/TransitPreviewServicesPort", common::PortNeed::optional};

}  // namespace orvane::planning::ephemeris
