/*
 * Keeps the day-night shapes on the home map up to date while the layer is in use and its switch
 * is on. Clock, camera and size changes all end in requestRefresh, which starts one short timer;
 * refresh then gathers the inputs, awaits the polygons and hands them to the controller. A
 * generation number marks results that outlived a switch change, and a request counter reveals
 * changes that arrived during a computation. At most one computation runs at a time.
 */
#include "map/overlays/day_night/day_night_layer.h"

#include <QTimer>
#include <chrono>

#include "common/context/planning_context.h"
#include "map/overlays/day_night/core/view_box_from_camera.h"
#include "map/overlays/day_night/day_night_shapes.h"
#include "map/overlays/day_night/ports.h"
#include "map/state/home_map_controller.h"
#include "map/state/home_map_layer_flags.h"
#include "platform/core/async.h"
#include "platform/core/framework_error.h"

namespace orvane::map {
namespace {

constexpr std::chrono::milliseconds kDebounce{40};

void reportToToolkit(std::exception_ptr error) {
  platform::reportFrameworkError({
      .error = error,
      .library = "day/night map layer",
      .context = "while computing the day/night shading",
      .information = {},
  });
}

}  // namespace

DayNightLayer::DayNightLayer(Sources sources) : sources_(std::move(sources)) {
  if (!sources_.reportFailure) sources_.reportFailure = reportToToolkit;
}

// A suspended refresh holds its own copy of this flag and checks it before touching the layer
// again.
DayNightLayer::~DayNightLayer() { *alive_ = false; }

DayNightLayer& DayNightLayer::instance() {
  static DayNightLayer layer({
      .controller = &HomeMapController::instance(),
      .overlaySwitch = &homeMapLayerFlags().dayNight,
      .timeTriggers =
          [] {
            std::vector<platform::Listenable*> triggers{&common::PlanningContext::instance().clock()};
            if (const auto& tick = dayNightClockPort.get().liveClockTick) {
              if (platform::Listenable* source = tick()) triggers.push_back(source);
            }
            return triggers;
          },
      .planningTime = [] { return common::PlanningContext::instance().currentPlanningTime(); },
      .buildShapes = buildDayNightShapes,
      .reportFailure = {},
  });
  return layer;
}

void DayNightLayer::acquire() {
  // Only the first user attaches the switch listener and only the last detaches it; surplus
  // releases are ignored.
  if (useCount_++ == 0) {
    switchListener_ = sources_.overlaySwitch->addListener([this] { syncEnabled(); });
    syncEnabled();
  }
}

void DayNightLayer::release() {
  if (useCount_ <= 0) return;
  if (useCount_-- == 1) {
    switchListener_.remove();
    syncEnabled();
  }
}

void DayNightLayer::setMapSize(double width, double height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  requestRefresh();
}

void DayNightLayer::syncEnabled() {
  const bool wanted = useCount_ >= 1 && sources_.overlaySwitch->value();
  if (wanted == enabled_) return;
  // Makes a computation still under way stale, even if the layer is switched off and on again
  // before it ends.
  ++generation_;
  enabled_ = wanted;
  // Switching off removes the shapes, so the old inputs must be forgotten or the next refresh with
  // equal inputs would draw nothing.
  last_.reset();
  cachedPadded_.reset();
  if (enabled_) {
    const auto request = [this] { requestRefresh(); };
    for (platform::Listenable* trigger : sources_.timeTriggers ? sources_.timeTriggers() : std::vector<platform::Listenable*>{}) {
      refreshListeners_.push_back(trigger->addListener(request));
    }
    refreshListeners_.push_back(sources_.controller->camera().cameraMoveRevisionChanges().addListener(request));
    refreshListeners_.push_back(sources_.controller->camera().idleRevisionChanges().addListener(request));
    requestRefresh();
    return;
  }
  refreshListeners_.clear();
  cancelTimer();
  sources_.controller->items().removeOverlayShapes(kDayNightOverlayOwner);
}

void DayNightLayer::requestRefresh() {
  // Counted even while busy, when no timer starts, so that the running refresh can see it must be
  // followed by another.
  ++requests_;
  scheduleRefresh();
}

void DayNightLayer::scheduleRefresh() {
  // A pending timer is not restarted: requests at 0, 15 and 30 ms lead to one refresh at about 40
  // ms, and a steady stream of camera moves cannot postpone it forever.
  if (!enabled_ || busy_ || pendingTimer_) return;
  pendingTimer_ = std::make_unique<QTimer>();
  pendingTimer_->setSingleShot(true);
  QObject::connect(pendingTimer_.get(), &QTimer::timeout, [this] {
    // The timer is still inside its own signal: let it go after this turn.
    pendingTimer_.release()->deleteLater();
    platform::runDetached(refresh());
  });
  pendingTimer_->start(kDebounce);
}

void DayNightLayer::cancelTimer() {
  if (!pendingTimer_) return;
  pendingTimer_->stop();
  pendingTimer_.reset();
}

DayNightCamera DayNightLayer::currentCamera() const {
  const HomeMapController& controller = *sources_.controller;
  const auto pending = controller.camera().pendingCamera();
  DayNightCamera camera;
  camera.target = controller.camera().currentCameraTarget();
  // Until the map reports a target or zoom, the pending camera stands in for the missing value.
  if (!camera.target && pending) camera.target = pending->target;
  camera.zoom = controller.camera().currentCameraZoom();
  if (!camera.zoom && pending) camera.zoom = pending->zoom;
  camera.width = width_;
  camera.height = height_;
  // The bearing stays 0 here; tightViewBox adds it, as only the tight box depends on it.
  camera.tilt = controller.camera().cameraOrientation().value().tilt;
  return camera;
}

std::optional<MapViewBox> DayNightLayer::tightViewBox() const {
  DayNightCamera camera = currentCamera();
  camera.bearing = sources_.controller->camera().cameraOrientation().value().bearing;
  return viewBoxFromCamera(camera, true);
}

// The padded box is bearing-free: it covers every turn of the view.
std::optional<MapViewBox> DayNightLayer::paddedViewBox() {
  return paddedBoxWithHysteresis(cachedPadded_, viewBoxFromCamera(currentCamera(), false));
}

QCoro::Task<> DayNightLayer::refresh() {
  if (!enabled_) co_return;
  const std::uint64_t requestsAtStart = requests_;
  const base::DateTime time = sources_.planningTime();
  // Reading the padded box may also replace cachedPadded_, so it is taken once and kept in inputs.
  const Inputs inputs{time.millisecondsSinceEpoch(), paddedViewBox(), tightViewBox()};
  if (last_ && *last_ == inputs) co_return;
  const int generationAtStart = generation_;
  busy_ = true;
  ++computations_;
  // Copied before the wait, because the layer may be destroyed while the coroutine is suspended.
  const std::shared_ptr<bool> alive = alive_;
  std::vector<MapPolygon> polygons;
  std::exception_ptr failure;
  try {
    polygons = co_await sources_.buildShapes(time, inputs.padded, inputs.tight);
  } catch (...) {
    // Kept for later, since reporting uses members and must come after the alive check.
    failure = std::current_exception();
  }
  if (!*alive) co_return;
  // After off and on again enabled_ is true once more, but the generation has moved by 2, so the
  // old polygons are dropped.
  const bool current = enabled_ && generation_ == generationAtStart;
  if (failure) {
    // The same inputs are not tried again; the last good shapes stay.
    if (current) last_ = inputs;
    sources_.reportFailure(failure);
  } else if (current) {
    sources_.controller->items().setOverlayShapes(kDayNightOverlayOwner, {}, std::move(polygons));
    last_ = inputs;
  }
  busy_ = false;
  // Requests made while busy_ was set started no timer, so they are caught up here; without this
  // the map would keep the older shading until the next trigger.
  if (enabled_ && (requests_ != requestsAtStart || generation_ != generationAtStart)) scheduleRefresh();
}

void acquireDayNightLayer() { DayNightLayer::instance().acquire(); }
void releaseDayNightLayer() { DayNightLayer::instance().release(); }
void setDayNightMapSize(double width, double height) { DayNightLayer::instance().setMapSize(width, height); }

}  // namespace orvane::map
