/*
 * Routes a tool's selection to the viewfinder: the matching request goes into its preview slot,
 * and for a stand-alone page the planning time and camera direction follow. Publishing is
 * synchronous, while aiming runs as a detached task that may finish after the caller has returned.
 */
#include "planning/sequencer/shoot_tool_preview.h"

#include "common/context/planning_context.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/selection/home_selection.h"
#include "planning/photo_calculators/panorama/panorama_plan_source.h"
#include "planning/sequencer/shoot_preview_slots.h"
#include "platform/core/async.h"

namespace orvane::planning {
namespace {

// The shared camera direction is what the viewfinder looks along; the pins
// let go once it has turned.
QCoro::Task<> aimViewfinderAt(double azimuth, double altitude) {
  // The angles are parameters held by value, so the task does not depend on the selection that
  // supplied them.
  co_await map::homeMapPinSettings().aimCameraAt(azimuth, altitude);
  map::clearPinSelections();
}

}  // namespace

void publishShootToolPreview(const ShootToolSelection& selection, bool docked) {
  ShootPreviewSlots& previews = shootPreviewSlots();
  switch (selection.tool) {
    case ShootToolSelection::Tool::timelapse:
      // The competing slots are emptied first, so a listener to the new request does not find the
      // old one still set.
      previews.multiDay.setValue(std::nullopt);
      previews.sequence.setValue(std::nullopt);
      // The counter rises before use: the first request is number 1, and publishing the same
      // selection again still takes a new number.
      previews.timelapse.setValue(timelapsePreviewRequestOf(selection, docked, ++previews.timelapseRequests));
      return;
    case ShootToolSelection::Tool::sequence:
      previews.multiDay.setValue(std::nullopt);
      previews.sequence.setValue(sequencePreviewRequestOf(selection, docked));
      return;
    case ShootToolSelection::Tool::multiDayEphemeris:
      previews.sequence.setValue(std::nullopt);
      previews.multiDay.setValue(multiDayPreviewRequestOf(selection, docked));
      return;
    case ShootToolSelection::Tool::panorama:
      previews.sequence.setValue(std::nullopt);
      previews.multiDay.setValue(std::nullopt);
      // The request comes from the current panorama plan, and neither the selection's times nor
      // `docked` enter it.
      previews.panorama.setValue(currentPanoramaRequest());
      return;
  }
}

void applyShootToolSelection(const ShootToolSelection& selection) {
  publishShootToolPreview(selection, false);
  if (selection.tool != ShootToolSelection::Tool::panorama) {
    common::context::setPlanningTime(selection.anchorTime.value_or(selection.start), false);
  }
  // An aim needs both angles; with only one, the pins are cleared at once and the camera stays.
  if (selection.aimAzimuth && selection.aimAltitude) {
    platform::runDetached(aimViewfinderAt(*selection.aimAzimuth, *selection.aimAltitude));
  } else {
    map::clearPinSelections();
  }
}

ToolSelectionHandler& toolSelectionSlot() {
  static ToolSelectionHandler handler;
  return handler;
}

}  // namespace orvane::planning
