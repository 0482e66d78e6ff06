/*
 * Locates a subject where the bearings from two stations cross and estimates its height from the
 * elevation angle at each. Setters change stations_, call changed() and, when a position or
 * bearing moved, start a background refresh of the ground elevations; result() recomputes from
 * whatever is there. Pins, device location and clipboard are reached through services_, whose
 * entries may be empty and are tested before use. Coroutines that touch the state after a wait
 * hold a QPointer to it, because the page can be closed or hidden meanwhile.
 */
#include "planning/measure/two_station_page_state.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>

#include "common/context/live_location_updates.h"
#include "common/context/location_service.h"
#include "common/format/coordinate_formatters.h"
#include "common/format/length_formatters.h"
#include "common/geo/geodesy.h"
#include "map/pins/camera_height_state.h"
#include "geodata/elevation/elevation_sources.h"
#include "map/pins/home_map_pins.h"
#include "map/surface/ports.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::planning {
namespace {

// Applied only when a height leaves for the scene or a marker; the value in result() stays
// unclamped.
double clampHeight(double metres) { return std::clamp(metres, -kSubjectHeightLimit, kSubjectHeightLimit); }

}  // namespace

// The filled entries ask their source at each call, so the state follows the pins and the device
// location without keeping copies.
TwoStationServices defaultTwoStationServices() {
  return {
      .cameraPin = [] { return map::cameraPinLocation().value(); },
      .scenePin = [] { return map::scenePinLocation().value(); },
      .lookupElevation = [](common::GeoPoint point) { return geodata::lookupElevation(point); },
      .locateDevice = []() -> QCoro::Task<> {
        co_await common::locateDevice(common::LocationService::instance(), nullptr);
      },
      .deviceLocation =
          [] {
            const common::LocationService& service = common::LocationService::instance();
            return common::GeoPoint{service.deviceLatitude, service.deviceLongitude};
          },
      .locationPermissionRefused = [] { return common::LocationService::instance().permissionDenied; },
      // The desktop has no settings pane to send the user to.
      .openLocationSettings = {},
      .retainLocationUpdates = [] { common::retainLocationUpdates(); },
      .releaseLocationUpdates = [] { common::releaseLocationUpdates(); },
      // The camera pin's eye above its ground; none without a camera pin.
      .eyeHeight =
          [] {
            return map::cameraPinLocation().value() ? std::optional<double>(map::cameraEyeElevation()) : std::nullopt;
          },
      .now = [] { return base::DateTime::now(); },
      // The card's view gives its name dialog.
      .askName = {},
      .placeScenePin =
          [](common::GeoPoint point, QWidget* context) {
            map::placeHomeMapPin(common::HomeMapPinKind::scene, point, {.context = context});
          },
      .saveSceneHeight = [](double metres) { map::saveSceneHeight(metres); },
      .copyText = [](const std::string& text) { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); },
      .openNewMarker = {},
  };
}

std::string fixPositionText(const BearingIntersection& crossing) {
  return common::formatCoordinatePair(crossing.latitude, crossing.longitude, 6);
}

// The port is tested here only. If it is empty now and no editor was passed in, saveAsMarker()
// reports the editor as unavailable for the life of this state.
TwoStationPageState::TwoStationPageState(TwoStationServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  // The marker editor opens through the map's port while nothing else is given.
  if (!services_.openNewMarker && map::markerEditorPort.filled() && map::markerEditorPort.get().openSizedMarkerEditor) {
    services_.openNewMarker = [](QWidget* context, common::GeoPoint point, double height,
                                 double width) -> QCoro::Task<> {
      co_await map::markerEditorPort.get().openSizedMarkerEditor(context, point, height, width, "twoStation");
    };
  }
}

void TwoStationPageState::changed() {
  if (onChanged) onChanged();
}

void TwoStationPageState::notice(TwoStationNotice notice) {
  if (onNotice) onNotice(notice);
}

// The history is read once, on the first showing. Hiding the page also makes running coroutines
// drop their results, as they test shown_ after each wait.
void TwoStationPageState::setShown(bool shown) {
  shown_ = shown;
  if (!shown || historyLoaded_) return;
  historyLoaded_ = true;
  history_.loadHistory();
  changed();
}

// Nobody waits for this task. It may be started again while one is running, since the generation
// count lets only the latest finish.
void TwoStationPageState::startRefresh() { platform::runDetached(refreshStationElevations()); }

void TwoStationPageState::useCameraPinForStation(int index) {
  if (!valid(index) || !services_.cameraPin) return;
  const std::optional<common::GeoPoint> pin = services_.cameraPin();
  if (!pin) return;
  stations_[index].position = *pin;
  changed();
  startRefresh();
}

void TwoStationPageState::usePinsForStation(int index) {
  if (!valid(index)) return;
  const std::optional<double> bearing = pinsBearing();
  if (!bearing) return;
  // pinsBearing() gave a value, which it does only with a camera pin present, so the pin is
  // dereferenced without another test.
  stations_[index].position = *services_.cameraPin();
  stations_[index].bearing = *bearing;
  changed();
  startRefresh();
}

void TwoStationPageState::setBearing(int index, std::optional<double> bearing) {
  if (!valid(index)) return;
  stations_[index].bearing = bearing;
  changed();
  startRefresh();
}

void TwoStationPageState::setElevationAngle(int index, std::optional<double> angle) {
  if (!valid(index)) return;
  stations_[index].elevation = angle;
  // The angle moves neither a station nor the crossing, so no ground has to be looked up again,
  // unlike after setBearing().
  changed();
}

std::optional<double> TwoStationPageState::pinsBearing() const {
  if (!services_.cameraPin || !services_.scenePin) return std::nullopt;
  const std::optional<common::GeoPoint> camera = services_.cameraPin();
  const std::optional<common::GeoPoint> scene = services_.scenePin();
  if (!camera || !scene) return std::nullopt;
  return common::vincentyBearing(*camera, *scene);
}

std::optional<common::GeoPoint> TwoStationPageState::deviceLocationOrNone() const {
  if (!services_.deviceLocation) return std::nullopt;
  const common::GeoPoint device = services_.deviceLocation();
  // Exactly 0, 0 counts as not located. A zero in one coordinate alone, on the equator or the
  // prime meridian, is a real position.
  if (device.latitude == 0 && device.longitude == 0) return std::nullopt;
  return device;
}

// One station is located at a time: locating_ holds its index, and further calls return at once
// until it is cleared. A successful fix replaces the position only and leaves bearing and angle as
// they were.
QCoro::Task<> TwoStationPageState::locateStation(int index) {
  if (!valid(index) || locating_) co_return;
  const QPointer<TwoStationPageState> self(this);
  locating_ = index;
  changed();
  if (services_.retainLocationUpdates) services_.retainLocationUpdates();
  // Taken now: the hold is released even when the state has gone meanwhile.
  const std::function<void()> release = services_.releaseLocationUpdates;
  // An exception is parked here so that the location hold is released and locating_ cleared before
  // it is passed on. Otherwise locating_ would block every later call.
  std::exception_ptr failure;
  try {
    if (services_.locateDevice) co_await services_.locateDevice();
    // Tests self first, because services_ goes with the state.
    const auto refused = [&] { return self && services_.locationPermissionRefused && services_.locationPermissionRefused(); };
    if (self && shown_ && refused()) {
      // A refusal leads to one more request, and only if that is refused too are the settings
      // opened.
      if (services_.locateDevice) co_await services_.locateDevice();
      if (refused() && services_.openLocationSettings) services_.openLocationSettings();
    }
    if (self && shown_) {
      if (const std::optional<common::GeoPoint> device = deviceLocationOrNone()) {
        stations_[index].position = *device;
        changed();
        startRefresh();
      } else {
        notice({refused() ? "error_message_no_location_permission" : "error_message_no_location", {}});
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (release) release();
  if (self && shown_) {
    locating_.reset();
    changed();
  } else if (self) {
    locating_.reset();
  }
  if (failure) std::rethrow_exception(failure);
}

bool TwoStationPageState::bothComplete() const {
  return isStationComplete(stations_[0]) && isStationComplete(stations_[1]);
}

std::optional<BearingIntersection> TwoStationPageState::stationIntersection() const {
  const MeasureStation& first = stations_[0];
  const MeasureStation& second = stations_[1];
  // Angles are not needed for the crossing, so copyPosition() and the target's ground lookup work
  // before any angle is entered.
  if (!first.position || !first.bearing || !second.position || !second.bearing) return std::nullopt;
  return intersectBearings(*first.bearing, *second.bearing, first.position->latitude, second.position->latitude,
                           first.position->longitude, second.position->longitude);
}

std::optional<double> TwoStationPageState::stationHeightEstimate(const MeasureStation& station,
                                                                 double distance) const {
  if (!station.elevation) return std::nullopt;
  const double eye = (services_.eyeHeight ? services_.eyeHeight() : std::nullopt).value_or(kDefaultEyeHeightMetres);
  // Positive when the station stands higher than the target: grounds of 120 m and 95 m give 25.
  // With either one unknown the two count as level.
  const double ground = station.groundElevation && targetGround_ ? *station.groundElevation - *targetGround_ : 0.0;
  return stationHeightAtCrossing(*station.elevation, distance, eye, ground);
}

// There are three stages: none while a station is incomplete, a result without a crossing when the
// bearings do not meet, and the full result. Callers therefore test the crossing and the height as
// well as the result.
std::optional<TwoStationResult> TwoStationPageState::result() const {
  if (!bothComplete()) return std::nullopt;
  TwoStationResult result;
  result.crossing = stationIntersection();
  if (!result.crossing) return result;
  result.uncertainty = crossingUncertainty(*result.crossing);
  result.quality = fixQualityOf(result.crossing->crossingAngle);
  // Each station's angle goes with its own distance to the crossing, giving two separate estimates
  // of the same height.
  result.firstHeight = stationHeightEstimate(stations_[0], result.crossing->distanceFromFirst);
  result.secondHeight = stationHeightEstimate(stations_[1], result.crossing->distanceFromSecond);
  result.height = MeasuredValue::fromTwoEstimates(result.firstHeight, result.secondHeight);
  return result;
}

QCoro::Task<> TwoStationPageState::refreshStationElevations() {
  const QPointer<TwoStationPageState> self(this);
  // Each call takes a new number, which retires those before it. If call 1 is waiting when call 2
  // raises generation_ to 2, call 1 wakes, finds 1 is not 2 and stops without writing.
  const int generation = ++generation_;
  const auto current = [&] { return self && generation_ == generation && shown_; };
  for (std::size_t i = 0; i < stations_.size(); ++i) {
    if (!stations_[i].position) continue;
    std::optional<double> ground;
    if (services_.lookupElevation) ground = co_await services_.lookupElevation(*stations_[i].position);
    // Must precede any use of stations_, since the state may have been destroyed during the
    // lookup.
    if (!current()) co_return;
    stations_[i].groundElevation = ground;
  }
  // Stays empty when there is no crossing, which clears an older target ground and makes the
  // height estimates assume level ground.
  std::optional<double> target;
  if (const std::optional<BearingIntersection> crossing = stationIntersection(); crossing && services_.lookupElevation) {
    target = co_await services_.lookupElevation(common::GeoPoint{crossing->latitude, crossing->longitude});
  }
  if (!current()) co_return;
  targetGround_ = target;
  changed();
}

QCoro::Task<> TwoStationPageState::saveTwoStationSession(QWidget* context) {
  const QPointer<TwoStationPageState> self(this);
  std::string name = session_ ? session_->name.value_or("") : std::string();
  // Only an unnamed session asks for a name; cancelling the dialog stores nothing.
  if (name.empty()) {
    if (!services_.askName) co_return;
    const std::optional<std::string> asked = co_await services_.askName(context, std::string());
    if (!self || !shown_ || !asked) co_return;
    name = *asked;
  }
  const base::DateTime now = services_.now ? services_.now() : base::DateTime::now();
  // An open session keeps its id, so saving it again replaces its history entry and moves it to
  // the front. A new one takes the current time in milliseconds as its id.
  MeasureSession session =
      session_ ? *session_ : MeasureSession{.id = std::to_string(now.millisecondsSinceEpoch())};
  session.name = name;
  session.timeMs = now.millisecondsSinceEpoch();
  // The two go in station order into the array that restoreStations() reads back.
  session.data = {{"stations", {stationToJson(stations_[0]), stationToJson(stations_[1])}}};
  session_ = session;
  history_.addToHistory(session);
  changed();
  notice({"measure_saved", {{"name", name}}});
}

void TwoStationPageState::restoreStations(const MeasureSession& session) {
  const auto list = session.data.find("stations");
  // Data without a station array is ignored and the current stations stay.
  if (list == session.data.end() || !list->is_array()) return;
  for (std::size_t j = 0; j < stations_.size(); ++j) {
    // A missing or malformed entry empties its station, so nothing of the previous measurement
    // lingers: a list of one fills station 0 and clears station 1.
    stations_[j] = j < list->size() && (*list)[j].is_object() ? readMeasureStation((*list)[j]) : MeasureStation{};
  }
  // Makes this the open session, so the next save updates it instead of adding another.
  session_ = session;
  changed();
  startRefresh();
}

void TwoStationPageState::deleteHistoryEntry(const std::string& id) {
  // An open session of this id stays open, and saving it puts the entry back.
  history_.removeFromHistory(id);
  changed();
}

void TwoStationPageState::applySubject(QWidget* context) {
  const std::optional<TwoStationResult> fix = result();
  // The height is required as well as the crossing, so a pin is never placed without its height.
  if (!fix || !fix->crossing || !fix->height) return;
  const double height = clampHeight(fix->height->value);
  if (services_.placeScenePin) services_.placeScenePin({fix->crossing->latitude, fix->crossing->longitude}, context);
  if (services_.saveSceneHeight) services_.saveSceneHeight(height);
  if (shown_) notice({"measure_station_applied_subject", {{"height", common::formatDistanceMetres(height)}}});
}

QCoro::Task<> TwoStationPageState::saveAsMarker(QWidget* context) {
  const std::optional<TwoStationResult> fix = result();
  if (!fix || !fix->crossing || !fix->height) co_return;
  if (!services_.openNewMarker) {
    platform::logLine("[measure] the marker editor is not available");
    notice({"home_not_available", {}});
    co_return;
  }
  // Nothing of the state is used after this wait, so no QPointer is held here.
  co_await services_.openNewMarker(context, {fix->crossing->latitude, fix->crossing->longitude},
                                   clampHeight(fix->height->value), kFixMarkerWidth);
}

void TwoStationPageState::copyPosition() {
  const std::optional<BearingIntersection> crossing = stationIntersection();
  if (!crossing || !services_.copyText) return;
  services_.copyText(fixPositionText(*crossing));
  if (shown_) notice({"measure_copied", {}});
}

}  // namespace orvane::planning
