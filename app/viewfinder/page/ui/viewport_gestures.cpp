/*
 * Turns drags, pinches, wheel steps and double taps on the scene canvas into changes of the page's
 * pose. The gesture layer routes each drag or pinch either to the sky drag or to the begin, update
 * and end functions here, which must run in that order. A gesture holds the scene history from its
 * start to its end, then stores the lens and asks for new content. The wheel has no end of its
 * own, so a timer stores the lens once the steps stop.
 */
#include "viewfinder/page/ui/viewport_gestures.h"

#include <QPointer>
#include <QTimer>

#include <memory>
#include <utility>

#include "map/pins/home_map_pins.h"
#include "user_data/scene_history/scene_history.h"
#include "viewfinder/page/core/viewport_look.h"
#include "viewfinder/page/ui/aerial_mode.h"
#include "viewfinder/page/ui/sky_drag_gesture.h"
#include "viewfinder/page/ui/three_d_tiles_background.h"
#include "viewfinder/page/ui/viewfinder_gesture_surface.h"
#include "viewfinder/page/ui/viewfinder_lens_actions.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/page/ui/viewfinder_page_actions.h"
#include "viewfinder/page/ui/viewfinder_taps.h"
#include "viewfinder/painter/ui/scene_preview_page.h"
#include "viewfinder/scene_loading/scene_load_conductor.h"

namespace orvane::viewfinder {
namespace {

constexpr int kWheelStoreDelayMs = 250;

// A panorama rendering run drives the view; the drag of the sky moves the
// sky, not the view.
bool gesturesBlocked(const ViewfinderPage& page) {
  const ViewfinderPageState& state = page.state();
  return !state.mounted || state.panorama.rendering || state.skyDragOn;
}

ViewportLookInputs lookInputs(const ViewfinderPage& page) {
  const ViewfinderFrameInputs frame = page.frameInputs();
  return {.viewport = frame.viewport, .frame = frame, .aerialMode = page.state().aerialMode};
}

// The tiles' sky outline was measured for the view before the zoom.
void forgetTilesSkyMask(ViewfinderPage& page) {
  if (ThreeDTilesBackground* tiles = page.threeDTiles()) tiles->forgetSkyMask();
}

}  // namespace

// The timer is made first because the scroll callback needs it, and is given to the layer at the
// end so that it is destroyed with it. The callbacks share one flag, set at the start of a
// gesture, so a gesture stays with the sky or the view even if the mode changes halfway.
ViewfinderGestureSurface* makeViewportGestureLayer(ViewfinderPage& page) {
  QPointer<ViewfinderPage> self(&page);
  auto* wheelStore = new QTimer;
  wheelStore->setSingleShot(true);
  wheelStore->setInterval(kWheelStoreDelayMs);
  QObject::connect(wheelStore, &QTimer::timeout, [self] {
    if (self && self->state().mounted) syncLensToApp(*self, false);
  });
  ViewfinderGestureActions actions;
  // While the sky is dragged a gesture that began turning the sky goes on doing so.
  auto skyGesture = std::make_shared<bool>(false);
  actions.onScaleStart = [self, skyGesture](const ScaleStartDetails& details) {
    if (!self) return;
    *skyGesture = skyDragGestureApplies(*self);
    if (*skyGesture) return beginSkyDrag(*self, details);
    beginViewportGesture(*self);
  };
  actions.onScaleUpdate = [self, skyGesture](const ScaleUpdateDetails& details) {
    if (!self) return;
    if (*skyGesture) return updateSkyDrag(*self, details);
    updateViewportGesture(*self, details);
  };
  actions.onScaleEnd = [self, skyGesture](const ScaleEndDetails&) {
    if (!self) return;
    // Reads the flag and clears it in one step, so the choice does not outlast its gesture.
    if (std::exchange(*skyGesture, false)) return finishSkyDrag(*self);
    endViewportGesture(*self);
  };
  actions.onTapUp = [self](QPointF at) {
    if (self) resolveViewfinderTap(*self, at);
  };
  actions.onDoubleTap = [self] {
    if (self) onViewportDoubleTap(*self);
  };
  actions.onScroll = [self, wheelStore](QPointF at, double deltaY) {
    // Starting a running timer begins its delay again: steps at 0, 100 and 200 ms lead to one
    // store, at about 450 ms.
    if (self && onViewportScroll(*self, at, deltaY)) wheelStore->start();
  };
  // Around the canvas, so that the canvas's own readouts and taps keep their pointers.
  auto* layer = new ViewfinderGestureSurface(HitBehavior::opaque, std::move(actions), page.sceneCanvas());
  layer->setObjectName(QStringLiteral("viewfinderViewportGestures"));
  wheelStore->setParent(layer);
  return layer;
}

void beginViewportGesture(ViewfinderPage& page) {
  if (gesturesBlocked(page)) return;
  takeInteractionHold(page);
  stopAimAnimation(page);
  // The recognizer's scale is relative to the gesture's start, so the baseline has to return to 1
  // or the first pinch update would zoom by the last gesture's remainder.
  page.update([](ViewfinderPageState& state) { state.pinchScaleBaseline = 1; });
  forgetTilesSkyMask(page);
}

void updateViewportGesture(ViewfinderPage& page, const ScaleUpdateDetails& details) {
  if (gesturesBlocked(page)) return;
  const ViewportLookInputs inputs = lookInputs(page);
  const ViewportOffset movement{details.focalPointDelta.x, details.focalPointDelta.y};
  const ViewfinderPageState& state = page.state();
  if (state.aerialMode) {
    // One finger steers the drone's heading and gimbal.
    if (details.pointerCount > 1) return;
    // Uses the field of view with its scale applied, so that the drag's pixels turn into angles at
    // the zoom on screen.
    const double k = pixelsPerRadian(state.pose.projection, inputs.viewport,
                                     scaledFieldOfView(state.pose.fieldOfView, state.pose.fieldOfViewScale));
    applyAerialShotSettings(page, aerialLookByDrag(aerialShotOf(page), state.pose.yaw, movement, k), true);
    return;
  }
  page.update([&](ViewfinderPageState& next) {
    // The drag is applied first and the zoom then works on the turned pose, both within one update
    // of the page.
    next.pose = lookByDrag(next.pose, movement, inputs);
    if (details.scale == 1) return;
    // Each update zooms by the scale's change since the one before.
    const double ratio = details.scale / next.pinchScaleBaseline;
    // Kept for the next update's ratio. Scales of 1.2 and then 1.5 zoom by 1.2 and 1.25, which
    // together make 1.5; without this line they would make 1.8.
    next.pinchScaleBaseline = details.scale;
    next.pose = zoomAboutPoint(next.pose, {details.localFocalPoint.x, details.localFocalPoint.y}, ratio, inputs);
  });
}

void endViewportGesture(ViewfinderPage& page) {
  try {
    // A panorama run or sky drag may have begun during the gesture. The view is then neither
    // stored nor reloaded, but the hold is still given back below.
    if (!gesturesBlocked(page)) {
      syncLensToApp(page, false);
      page.sceneLoads().scheduleContentReload();
    }
  } catch (...) {
    releaseInteractionHold(page);
    throw;
  }
  releaseInteractionHold(page);
}

bool onViewportScroll(ViewfinderPage& page, QPointF at, double deltaY) {
  // The false result also keeps the caller from starting the timer that stores the lens.
  if (deltaY == 0 || gesturesBlocked(page)) return false;
  stopAimAnimation(page);
  forgetTilesSkyMask(page);
  const ViewportLookInputs inputs = lookInputs(page);
  page.update([&](ViewfinderPageState& state) {
    state.pose = zoomAboutPoint(state.pose, {at.x(), at.y()}, wheelZoomRatio(deltaY), inputs);
  });
  page.sceneLoads().scheduleContentReload();
  return true;
}

void onViewportDoubleTap(ViewfinderPage& page) {
  if (!page.state().mounted || !map::scenePinLocation().value()) return;
  aimAtScene(page);
}

void takeInteractionHold(ViewfinderPage& page) {
  // The flag pairs each suspend with one resume: a second start without an end between them does
  // not suspend the history again.
  if (page.state().holdsInteraction) return;
  page.update([](ViewfinderPageState& state) { state.holdsInteraction = true; });
  user_data::sceneHistory().suspend();
}

void releaseInteractionHold(ViewfinderPage& page) {
  // Lets endViewportGesture call this without knowing whether its start was blocked and took no
  // hold.
  if (!page.state().holdsInteraction) return;
  page.update([](ViewfinderPageState& state) { state.holdsInteraction = false; });
  user_data::sceneHistory().resume();
}

}  // namespace orvane::viewfinder
