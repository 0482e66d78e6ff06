/*
 * Carries out the actions offered on a selected item: showing it on the home map, or placing the
 * scene pin on it. Showing it first works out the map target, then takes the page down through
 * leaveViewfinderForMap and selects the item on the map one frame later. Placing the pin keeps the
 * page open and changes the shared map state and the page's own state in turn.
 */
#include "viewfinder/page/ui/selected_item_actions.h"

#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/map_focus.h"
#include "map/selection/home_selection.h"
#include "map/state/home_map_camera.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "viewfinder/page/core/selected_item_callout_rules.h"
#include "viewfinder/page/ui/aerial_mode.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_playback.h"

namespace orvane::viewfinder {
namespace {

// The callback is queued before the frame is requested, so the action has a frame to wait for even
// when nothing else would draw one.
void afterNextFrame(std::function<void()> action) {
  platform::FrameScheduler& frames = platform::FrameScheduler::instance();
  frames.addPostFrameCallback(std::move(action));
  frames.scheduleFrame();
}

void showOnHomeMap(const MapTarget& target) {
  const common::GeoPoint point{target.point.latitude, target.point.longitude};
  switch (target.kind) {
    case MapTarget::Kind::localMarker:
      platform::runDetached(map::focusMarkerOnMap(target.itemId, true));
      return;
    case MapTarget::Kind::onlineMarker:
      // The location clears the user's marker selections; the online marker
      // then becomes the selected one.
      map::selectMapLocation(point, target.name);
      map::homeMapCamera().moveCamera({.target = point});
      map::selectedOnlineMarkerId().setValue(target.itemId);
      return;
    case MapTarget::Kind::location:
      map::selectMapLocation(point, target.name);
      return;
  }
}

}  // namespace

void showItemOnMap(ViewfinderPage& page, const ViewfinderSelection& selection) {
  const std::optional<MapTarget> target = mapTargetOf(selection);
  if (!target) {
    page.update([](ViewfinderPageState& state) { state.selectedItem.reset(); });
    return;
  }
  leaveViewfinderForMap(page);
  // The action holds a copy of the target and no page, since the page may be gone by the next
  // frame.
  afterNextFrame([target = *target] { showOnHomeMap(target); });
}

void setSceneAtItem(ViewfinderPage& page, const ViewfinderSelection& selection) {
  const std::optional<SceneAtItemValues> values = sceneAtItemValues(selection);
  if (!values) return;
  map::placeHomeMapPin(common::HomeMapPinKind::scene, common::GeoPoint{values->point.latitude, values->point.longitude},
                       {.context = &page, .sceneLabel = values->name});
  // Both values are written even when empty, so a height or ground left from the pin's former
  // place does not stay with the new one.
  map::saveSceneHeight(values->sceneHeight);
  map::setSceneGroundElevation(values->groundElevation);
  page.update([](ViewfinderPageState& state) {
    state.selectedItem.reset();
    state.sceneHandleOpen = true;
  });
}

void leaveViewfinderForMap(ViewfinderPage& page) {
  // Playback and the simulation end while the page is still open, before the opener hears
  // anything.
  if (page.state().playbackRunning) setPlaying(page, false);
  if (page.state().aerialMode) leaveAerialSimulation(page);
  page.update([](ViewfinderPageState& state) {
    state.mapLinkMode = false;
    state.mapLinkEntering = false;
  });
  // A copy: the opener may give the page new parameters while it hears.
  const ViewfinderCreatorCallbacks callbacks = page.state().params.callbacks;
  if (callbacks.mapLinkModeChanged) callbacks.mapLinkModeChanged(false);
  // Asked last, because the opener may destroy the page here; nothing after it may touch the page.
  if (callbacks.close) callbacks.close();
}

}  // namespace orvane::viewfinder
