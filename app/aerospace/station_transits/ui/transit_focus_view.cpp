/*
 * Ties shared app state to one transit for as long as a widget lives: the planning time, how the
 * Sun and the Moon are drawn, and the viewfinder's satellite. The constructor sets these up and
 * keeps the callback that undoes the body mode, and the destructor clears the satellites before
 * running it. In between, setTimes can move the planning time again.
 */
#include "aerospace/station_transits/ui/transit_focus_view.h"

#include "aerospace/satellites/core/sgp4_record.h"
#include "aerospace/station_transits/ports.h"
#include "aerospace/station_transits/viewfinder_transit_satellites.h"
#include "common/context/planning_context.h"
#include "platform/core/log.h"

namespace orvane::aerospace {

TransitFocusView::TransitFocusView(StationTransitPrediction prediction, TleRecord elements,
                                   base::DateTime transitTime, base::DateTime secondTime, QWidget* parent)
    : QWidget(parent), transitTime_(transitTime), secondTime_(secondTime) {
  setObjectName("transitFocusView");
  setFixedSize(0, 0);
  common::context::setPlanningTime(transitTime_, false);
  const StationTransitViewfinderPort& viewfinder = stationTransitViewfinderPort.get();
  // Stays empty when the port offers no such function, which is why the destructor tests it before
  // calling.
  if (viewfinder.showRealisticBodies) restoreBodyMode_ = viewfinder.showRealisticBodies();
  // Turned on for the transit and left on afterwards.
  if (viewfinder.stationsOverlayOn && viewfinder.toggleStationsOverlay && !viewfinder.stationsOverlayOn()) {
    viewfinder.toggleStationsOverlay();
  }
  try {
    showPredictionInViewfinder(prediction, elements);
  } catch (const Sgp4Error& error) {
    platform::logLine("[transit focus] " + prediction.name + " cannot be propagated: " + error.what());
  }
}

TransitFocusView::~TransitFocusView() {
  setViewfinderSatellites(std::nullopt, std::nullopt);
  if (restoreBodyMode_) restoreBodyMode_();
}

void TransitFocusView::setTimes(base::DateTime transitTime, base::DateTime secondTime) {
  // Compares with the times last given, not with the planning time now in force, so a rebuild with
  // equal times leaves a planning time changed elsewhere alone.
  if (transitTime == transitTime_ && secondTime == secondTime_) return;
  transitTime_ = transitTime;
  secondTime_ = secondTime;
  common::context::setPlanningTime(transitTime_, false);
}

}  // namespace orvane::aerospace
