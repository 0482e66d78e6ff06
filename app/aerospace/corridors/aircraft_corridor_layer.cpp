/*
 * Holds the inputs of the corridor layer and starts a detached redraw when one changes. The
 * setters store the new value and end in inputsChanged, mostly after dropping calls that change
 * nothing. The camera pin and the zoom are followed only from the first registered holder to the
 * removal of the last.
 */
#include "aerospace/corridors/aircraft_corridor_layer.h"

#include <utility>

#include "aerospace/corridors/aircraft_corridor_drawing.h"
#include "map/state/home_map_controller.h"
#include "platform/core/async.h"
#include "user_data/home_map_camera/home_map_camera_state.h"

namespace orvane::aerospace {
namespace {

std::set<CorridorAltitudeBand> everyBandButAny() {
  return {CorridorAltitudeBand::nearGround, CorridorAltitudeBand::lowerAirspace, CorridorAltitudeBand::upperAirspace,
          CorridorAltitudeBand::cruise};
}

}  // namespace

AircraftCorridorLayer& AircraftCorridorLayer::instance() {
  static AircraftCorridorLayer layer;
  return layer;
}

AircraftCorridorLayer::AircraftCorridorLayer() : shownBands_(everyBandButAny()) {}

AircraftCorridorLayer::~AircraftCorridorLayer() = default;

void AircraftCorridorLayer::setSwitchedOn(bool on) {
  if (on == switchedOn_) return;
  switchedOn_ = on;
  inputsChanged();
}

void AircraftCorridorLayer::addHolder(const void* holder) {
  // A holder counts once however often it registers, so a single removeHolder undoes it.
  if (!holders_.insert(holder).second) return;
  if (holders_.size() == 1) followPinAndZoom(true);
  inputsChanged();
}

void AircraftCorridorLayer::removeHolder(const void* holder) {
  if (holders_.erase(holder) == 0) return;
  if (holders_.empty()) followPinAndZoom(false);
  inputsChanged();
}

void AircraftCorridorLayer::setCorridors(CorridorList corridors) {
  corridors_ = std::move(corridors);
  const int count = corridors_ ? static_cast<int>(corridors_->size()) : 0;
  // A selection past the new list is dropped without telling selectionListener: with index 4
  // selected, a list of three gives −1. An index that still fits is kept, whichever corridor is
  // now there. A null list counts as empty.
  if (selectedIndex_ >= count) selectedIndex_ = -1;
  inputsChanged();
}

void AircraftCorridorLayer::selectCorridor(int index) {
  const int count = corridors_ ? static_cast<int>(corridors_->size()) : 0;
  if (index < -1 || index >= count) return;
  selectedIndex_ = index;
  // Runs after the index is stored and before the redraw, also when the same index is selected
  // again.
  if (selectionListener) selectionListener(index);
  inputsChanged();
}

void AircraftCorridorLayer::setShownBands(std::set<CorridorAltitudeBand> bands) {
  // Removed before the comparison, so that a set differing only by this value causes no redraw.
  bands.erase(CorridorAltitudeBand::any);
  if (bands == shownBands_) return;
  shownBands_ = std::move(bands);
  inputsChanged();
}

void AircraftCorridorLayer::setDisplay(bool flag, int mode) {
  if (flag == displayFlag_ && mode == displayMode_) return;
  displayFlag_ = flag;
  displayMode_ = mode;
  inputsChanged();
}

// Setters return without waiting for the redraw, so the layer must outlive it.
void AircraftCorridorLayer::inputsChanged() { platform::runDetached(redrawAircraftCorridors(*this)); }

void AircraftCorridorLayer::followPinAndZoom(bool follow) {
  if (!follow) {
    pinListener_ = {};
    zoomListener_ = {};
    return;
  }
  pinListener_ = user_data::homeMapCameraState().cameraPinPoint.addListener([this] { inputsChanged(); });
  // The controller notifies on every change of its model, the drawing's own
  // shapes included: only a change of the zoom is an input.
  followedZoom_ = map::HomeMapController::instance().camera().currentCameraZoom();
  zoomListener_ = map::HomeMapController::instance().addListener([this] {
    const auto zoom = map::HomeMapController::instance().camera().currentCameraZoom();
    if (zoom == followedZoom_) return;
    // Stored before the redraw, so that notifications caused by the redraw's own shapes find an
    // equal zoom and stop above instead of looping.
    followedZoom_ = zoom;
    inputsChanged();
  });
}

void AircraftCorridorLayer::resetForTesting() {
  // Listeners go first; the fields are then set directly, not through the setters, so the reset
  // starts no redraw.
  followPinAndZoom(false);
  switchedOn_ = false;
  holders_.clear();
  corridors_.reset();
  selectedIndex_ = -1;
  selectionListener = {};
  shownBands_ = everyBandButAny();
  displayFlag_ = false;
  displayMode_ = 0;
  computations = {};
  generation = 0;
  lastDrawn = {};
  lastGeometry.reset();
  geometryCache.clear();
  iconCache.clear();
}

}  // namespace orvane::aerospace
