/*
 * Builds the widgets that show how a satellite pass or a Sun or Moon transit will sit in the
 * camera's frame, by aiming an embedded viewfinder at a direction on the sky. The two constructors
 * settle the aim and the frame ratio, then the key, and then call embed(), which gets the view
 * from the viewfinder port. The key doubles as the flag for "something to show": while it is empty
 * the shared base class answers with a height of zero. A pass is first propagated into a track and
 * an aim, and a failure there ends in the same empty widget as a missing aim.
 */
#include "aerospace/station_transits/ui/framing_previews.h"

#include <QResizeEvent>
#include <cmath>

#include "aerospace/satellites/core/body_disk.h"
#include "aerospace/satellites/core/look_angles.h"
#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/station_transits/core/framing_preview.h"
#include "aerospace/station_transits/ports.h"
#include "common/context/planning_place.h"
#include "common/markers/ports.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/camera_sensor.h"
#include "platform/core/log.h"

namespace orvane::aerospace {
namespace {

// While no camera is selected the fallback body stands in, so the callers have a width and height
// to form a ratio from.
common::CameraSensor sensor() {
  return common::selectedCameraNotifier().value().value_or(common::fallbackCameraBody());
}

// Rounds to the nearest pixel: a width of 100 at ratio 1.5 is 66.67 and becomes 67.
int heightFor(int width, double ratio) { return static_cast<int>(std::lround(width / ratio)); }

}  // namespace

// The pin wins only when the port is filled, its callback is set and that callback returns a
// point. If one of the three fails, the planning place is used.
common::GeoPoint framingPreviewLocation() {
  // Before start-up has filled the map's services there is no pin yet.
  if (common::mapTapServicesPort.filled()) {
    const auto& pin = common::mapTapServicesPort.get().activePinLocation;
    if (const std::optional<common::GeoPoint> point = pin ? pin() : std::nullopt) return *point;
  }
  return {common::currentLatitude(), common::currentLongitude()};
}

StationPassShootPreview::StationPassShootPreview(std::string passId, std::vector<PassTrackPoint> track,
                                                 std::optional<SkyAim> aim, QWidget* parent)
    : FramedSkyPreview(parent) {
  setObjectName("stationPassShootPreview");
  // Leaving before key_ is set keeps heightForWidth() and sizeHint() at zero, in step with the
  // fixed size.
  if (!aim || !embeddedViewfinderPort.get().build) {
    setFixedSize(0, 0);
    return;
  }
  const common::CameraSensor body = sensor();
  ratio_ = cameraFrameRatio(body.widthMm, body.heightMm);
  const double focal = common::lensFocalLengthMm().value();
  // An empty track has no front() to read, so 0 takes the place of the first time in the key.
  const std::int64_t firstMs = track.empty() ? 0 : track.front().time.millisecondsSinceEpoch();
  key_ = stationPassShootPreviewKey(passId, firstMs, track.size(), focal);
  embed({.location = framingPreviewLocation(),
         .azimuthDeg = aim->azimuthDeg,
         .altitudeDeg = aim->altitudeDeg,
         .focalLengthMm = focal,
         .key = key_,
         .optionsAfterFocal = {true, false, true, true},
         .optionBeforeAzimuth = false,
         .lastOption = false,
         .persistBackground = true});
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// The builder is called without a test, so a caller checks first that the port has one; an empty
// std::function would throw.
void FramedSkyPreview::embed(const EmbeddedViewfinderRequest& request) {
  view_ = embeddedViewfinderPort.get().build(request, this);
  view_->setAttribute(Qt::WA_TransparentForMouseEvents);
  view_->setGeometry(rect());
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FramedSkyPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // No layout manages the view, so each resize hands it the new rectangle. view_ stays null in a
  // preview that never called embed().
  if (view_ != nullptr) view_->setGeometry(rect());
}

int FramedSkyPreview::heightForWidth(int width) const { return key_.empty() ? 0 : heightFor(width, ratio_); }
// At ratio 1.5 the hint is 360 × 240.
QSize FramedSkyPreview::sizeHint() const { return key_.empty() ? QSize(0, 0) : QSize(360, heightFor(360, ratio_)); }

QWidget* buildPassShootPreview(const PassPreviewRequest& request, QWidget* parent) {
  if (request.frames.empty()) return new StationPassShootPreview(request.objectName, {}, std::nullopt, parent);
  std::vector<PassTrackPoint> track;
  std::optional<SkyAim> aim;
  // Track and aim are filled together or not at all: a throw part-way leaves some points behind,
  // so the handler clears both.
  try {
    SatelliteTracker tracker = initOrbitPropagator(request.elementSet);
    const ObserverSite site{request.siteLatitude, request.siteLongitude, 0};
    const auto pointAt = [&](const base::DateTime& t) {
      const SatelliteLookAngles look = satelliteLookAngles(tracker, t, site);
      return PassTrackPoint{t, {look.azimuthDeg, look.elevationDeg}};
    };
    for (const PassPreviewFrame& frame : request.frames) track.push_back(pointAt(frame.start));
    // Three frames give four points: three starts and the last end.
    track.push_back(pointAt(request.frames.back().end));
    const base::DateTime first = request.frames.front().start;
    // Halves the whole span, gaps between frames included: frames running from 12:00:00 to
    // 12:00:10 put the aim at 12:00:05.
    const base::DateTime middle =
        first.add(base::Duration::microseconds(request.frames.back().end.difference(first).inMicroseconds() / 2));
    aim = pointAt(middle).direction;
  } catch (const std::exception& error) {
    platform::logLine(std::string("pass preview: the element set of ") + request.objectName +
                      " cannot be propagated: " + error.what());
    track.clear();
    aim.reset();
  }
  return new StationPassShootPreview(request.objectName, std::move(track), aim, parent);
}

// Direction and ratio are set before the port is tested, so direction() and frameRatio() answer
// even when the widget takes no space.
StationTransitFramingPreview::StationTransitFramingPreview(StationTransitFramingInputs inputs, QWidget* parent)
    : FramedSkyPreview(parent) {
  setObjectName("stationTransitFramingPreview");
  const common::GeoPoint location = framingPreviewLocation();
  direction_ = inputs.storedDirection;
  // Uses the same location that embed() receives below, so the aim and the viewpoint agree.
  if (inputs.computeDirection) {
    const BodyDisk disk = bodyDiskPosition({location.latitude, location.longitude, inputs.cameraHeightMetres},
                                           inputs.body, inputs.time);
    direction_ = {disk.azimuthDeg, disk.altitudeDeg};
  }
  const common::CameraSensor body = sensor();
  ratio_ = transitFrameRatio(inputs.compositionRatio, body.widthMm, body.heightMm);
  if (!embeddedViewfinderPort.get().build) {
    setFixedSize(0, 0);
    return;
  }
  key_ = stationTransitFramingKey(inputs.transitId, inputs.transitTime.millisecondsSinceEpoch(), inputs.focalLengthMm);
  embed({.location = location,
         .azimuthDeg = direction_.azimuthDeg,
         .altitudeDeg = direction_.altitudeDeg,
         .focalLengthMm = inputs.focalLengthMm,
         .key = key_,
         .optionsAfterFocal = {true, true, true, true},
         .optionBeforeAzimuth = false,
         .lastOption = false});
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

}  // namespace orvane::aerospace
