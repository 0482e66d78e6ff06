/*
 * Draws the selection frame over the map and keeps it in step with the chosen geographic region. A
 * drag changes only the screen rectangle; on release its corners are turned into a region, and the
 * region's listener then projects that region back into a rectangle. Camera moves, resizes and
 * inset changes take the same way back, so the region is the lasting value and the rectangle
 * follows from it. Projection is asynchronous, so the coroutines hold a weak pointer to the
 * overlay's life mark and test it after waiting, before they touch members.
 */
#include "user_data/offline_regions/ui/area_frame_overlay.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "map/state/home_map_controller.h"
#include "map/state/home_map_views.h"
#include "map/state/map_layer_registry.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/ui/theme.h"
#include "user_data/offline_regions/offline_flow_state.h"
#include "user_data/offline_regions/ui/offline_controls.h"
#include "user_data/offline_regions/ui/offline_flow_sheet.h"

namespace orvane::user_data {

// A touch target of the frame: a handle with its mark, or the inside.
class AreaFrameTarget : public QWidget {
 public:
  AreaFrameTarget(AreaFrameOverlay* frame, std::optional<FrameHandle> handle, QWidget* parent)
      : QWidget(parent), frame_(frame), handle_(handle) {
    setObjectName(handle ? "area_frame_handle" : "area_frame_body");
    if (handle) {
      auto* layout = new QVBoxLayout(this);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->addWidget(new FrameHandleMark(isCornerHandle(*handle), this), 0, Qt::AlignCenter);
      setCursor(Qt::SizeAllCursor);
    } else {
      setCursor(Qt::OpenHandCursor);
    }
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    // Global coordinates are needed because the target itself moves with the frame during a drag,
    // which would distort positions measured relative to it.
    last_ = event->globalPosition();
    frame_->beginDrag();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    // Without a position from a left-button press there is no drag to continue.
    if (!last_) return;
    const QPointF delta = event->globalPosition() - *last_;
    last_ = event->globalPosition();
    if (handle_) {
      frame_->dragHandle(*handle_, delta.x(), delta.y());
    } else {
      frame_->dragBody(delta.x(), delta.y());
    }
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    if (!last_) return;
    last_.reset();
    frame_->endDrag();
  }

 private:
  AreaFrameOverlay* frame_;
  std::optional<FrameHandle> handle_;
  std::optional<QPointF> last_;
};

namespace {

OfflineFlowState& flow() { return OfflineFlowState::instance(); }

}  // namespace

AreaFrameOverlay::AreaFrameOverlay(QWidget* map) : AreaFrameOverlay(map, map::HomeMapController::instance()) {}

AreaFrameOverlay::AreaFrameOverlay(QWidget* map, map::HomeMapController& controller)
    : QWidget(map), controller_(controller) {
  setObjectName("area_frame_overlay");
  // The painter takes no input; the targets beside it take the drags.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The targets are children of the map, not of the overlay: the transparency attribute also keeps
  // mouse events from a widget's own children.
  for (FrameHandle handle : kFrameHandles) handles_.push_back(new AreaFrameTarget(this, handle, map));
  body_ = new AreaFrameTarget(this, std::nullopt, map);
  northUpTimer_.setSingleShot(true);
  northUpTimer_.setInterval(300);
  // Each orientation change restarts this timer, so the map is turned back only after 300 ms
  // without a further change.
  connect(&northUpTimer_, &QTimer::timeout, this, [this] { keepMapNorthUp(); });
  resizeTimer_.setSingleShot(true);
  resizeTimer_.setInterval(250);
  connect(&resizeTimer_, &QTimer::timeout, this, [this] {
    if (active()) platform::runDetached(syncAreaFrameToRegion());
  });
  map->installEventFilter(this);
  listeners_.push_back(flow().offlineFlowStep.addListener([this] { onActivation(); }));
  listeners_.push_back(flow().buildingAreaFrameActive.addListener([this] { onActivation(); }));
  listeners_.push_back(controller_.camera().cameraOrientationChanges().addListener([this] {
    if (active()) northUpTimer_.start();
  }));
  listeners_.push_back(controller_.obstructions().bottomInset().addListener([this] {
    if (active()) platform::runDetached(syncAreaFrameToRegion());
  }));
  // Camera changes do not start a sync during a drag, when the pointer and not the stored region
  // decides the rectangle.
  listeners_.push_back(controller_.camera().cameraMoveRevisionChanges().addListener([this] {
    if (active() && !dragging_) platform::runDetached(syncAreaFrameToRegion());
  }));
  listeners_.push_back(controller_.camera().idleRevisionChanges().addListener([this] {
    if (active() && !dragging_) platform::runDetached(syncAreaFrameToRegion());
  }));
  // This listener closes the loop: a region set by a commit, a reset or other code reaches the
  // screen through the sync.
  listeners_.push_back(flow().areaFrameRegion.addListener([this] {
    if (active()) platform::runDetached(syncAreaFrameToRegion());
  }));
  // Both hooks capture this overlay, so the destructor has to empty them before it goes.
  flow().areaFrameResetHook = [this] { return resetAreaFrame(); };
  flow().areaFrameFitHook = [this](OfflineRegion region) { return fitOfflineRegionInFrame(region); };
  layoutToMap();
  onActivation();
}

AreaFrameOverlay::~AreaFrameOverlay() {
  *alive_ = false;
  northUpTimer_.stop();
  resizeTimer_.stop();
  listeners_.clear();
  // Only this frame's operations leave the slots; tests compare by presence.
  flow().areaFrameResetHook = {};
  flow().areaFrameFitHook = {};
}

bool AreaFrameOverlay::active() const {
  return flow().offlineFlowStep.value() == OfflineFlowStep::selectRegion || flow().buildingAreaFrameActive.value();
}

// The enum value serves as the index, so kFrameHandles must list the handles in the order of their
// enum values.
QWidget* AreaFrameOverlay::handleTarget(FrameHandle handle) const { return handles_[static_cast<int>(handle)]; }
QWidget* AreaFrameOverlay::bodyTarget() const { return body_->isVisible() ? body_ : nullptr; }

double AreaFrameOverlay::usableHeight() const {
  // The date panel's cover and the sheets and panels over the map's bottom.
  const double covered = std::max(controller_.obstructions().bottomInset().value(),
                                  controller_.obstructions().bottomObstruction().value());
  // The larger cover counts, not the sum, as both are measured from the bottom: 100 and 300 leave
  // the map 300 shorter, not 400.
  return usableMapHeight(viewSize_.height(), covered);
}

bool AreaFrameOverlay::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed and then passed on, so the map still handles its own resize.
  if (watched == parentWidget() && event->type() == QEvent::Resize) layoutToMap();
  return QWidget::eventFilter(watched, event);
}

void AreaFrameOverlay::layoutToMap() {
  QWidget* map = parentWidget();
  if (map == nullptr) return;
  setGeometry(map->rect());
  raise();
  const QSize size = map->size();
  if (size.width() <= 0 || size.height() <= 0) return;
  std::weak_ptr<bool> alive = alive_;
  // A view size of 0 by 0 stands for no earlier layout, so leaving it is not treated as a resize.
  // A real resize syncs on the next frame and once more when 250 ms have passed without another.
  if (size != viewSize_ && viewSize_ != QSize(0, 0)) {
    platform::FrameScheduler::instance().scheduleFrameCallback([this, alive] {
      if (!alive.expired() && isVisible() && active()) platform::runDetached(syncAreaFrameToRegion());
    });
    resizeTimer_.start();
  }
  viewSize_ = size;
  if (!flow().areaFrameRegion.value() && active()) {
    platform::FrameScheduler::instance().scheduleFrameCallback([this, alive] {
      if (!alive.expired() && !flow().areaFrameRegion.value() && active()) platform::runDetached(resetAreaFrame());
    });
  }
  placeTargets();
}

// Entering the active state turns the map north up, then either creates a first region or projects
// the one already there. Leaving the flow altogether clears the frame's values. In another step of
// the flow the frame is merely hidden, and its region survives for a return to the selection.
void AreaFrameOverlay::onActivation() {
  const bool building = flow().buildingAreaFrameActive.value();
  const OfflineFlowStep step = flow().offlineFlowStep.value();
  if (active()) {
    keepMapNorthUp();
    if (!flow().areaFrameRegion.value()) {
      // After the frame, when the offline sheet has taken its place over the map.
      std::weak_ptr<bool> alive = alive_;
      platform::FrameScheduler::instance().scheduleFrameCallback([this, alive] {
        // The conditions are tested again because, before the frame comes, the overlay may be
        // gone, the flow left or a region set.
        if (!alive.expired() && !flow().areaFrameRegion.value() && active()) platform::runDetached(resetAreaFrame());
      });
    } else {
      platform::runDetached(syncAreaFrameToRegion());
    }
  } else if (step == OfflineFlowStep::none && !building) {
    rect_.reset();
    flow().areaFrameRect.setValue(std::nullopt);
    flow().areaFrameRegion.setValue(std::nullopt);
    flow().areaFrameOffScreen.setValue(false);
    northUpTimer_.stop();
  }
  placeTargets();
  update();
}

void AreaFrameOverlay::placeTargets() {
  const bool shown = active() && rect_ && viewSize_.width() > 0 && viewSize_.height() > 0;
  setVisible(shown);
  for (std::size_t i = 0; i < handles_.size(); ++i) {
    handles_[i]->setVisible(shown);
    if (!shown) continue;
    // The target is a fixed 44 by 44, so it sits centred on its handle only while
    // kFrameHandleReach is 22. The two have to change together.
    const FrameOffset centre = frameHandleCentre(*rect_, kFrameHandles[i]);
    handles_[i]->setGeometry(static_cast<int>(centre.x - kFrameHandleReach), static_cast<int>(centre.y - kFrameHandleReach),
                             44, 44);
    handles_[i]->raise();
  }
  // There may be no body area even for a shown frame; then the body target is hidden and the
  // handles alone take drags.
  const std::optional<FrameRect> body =
      shown ? frameBodyArea(*rect_, viewSize_.width(), viewSize_.height()) : std::nullopt;
  body_->setVisible(body.has_value());
  if (body) {
    body_->setGeometry(QRectF(body->left, body->top, body->width(), body->height()).toRect());
    body_->raise();
    // Raised after the body, so that a handle wins the press where the two overlap.
    for (AreaFrameTarget* handle : handles_) handle->raise();
  }
}

// Sets the member and the shared value together, so that painting, targets and outside listeners
// work from the same rectangle.
void AreaFrameOverlay::publish(const FrameRect& rect) {
  rect_ = rect;
  flow().areaFrameRect.setValue(rect);
  placeTargets();
  update();
}

void AreaFrameOverlay::beginDrag() { dragging_ = true; }

// Each step resizes the rectangle left by the step before, so the deltas must be relative to the
// last move and not to the press. The region stays as it was until the drag ends.
void AreaFrameOverlay::dragHandle(FrameHandle handle, double dx, double dy) {
  if (!rect_) return;
  publish(resizeFrameByHandle(*rect_, handle, dx, dy, viewSize_.width(), viewSize_.height()));
}

void AreaFrameOverlay::dragBody(double dx, double dy) {
  if (!rect_) return;
  publish(moveFrame(*rect_, dx, dy, viewSize_.width(), viewSize_.height()));
}

void AreaFrameOverlay::endDrag() {
  // Cleared before the commit, because the sync that follows the new region does not publish its
  // rectangle while a drag is marked.
  dragging_ = false;
  platform::runDetached(commitAreaFrame());
}

QCoro::Task<std::optional<OfflineRegion>> AreaFrameOverlay::regionFromFrameRect(FrameRect rect) {
  const QPointF corners[4] = {{rect.left, rect.top}, {rect.right, rect.top}, {rect.left, rect.bottom}, {rect.right, rect.bottom}};
  FrameCorner points[4];
  std::weak_ptr<bool> alive = alive_;
  for (int i = 0; i < 4; ++i) {
    const QPointF global = mapToGlobal(corners[i]);
    const std::optional<common::GeoPoint> point = co_await controller_.camera().latLngAtScreenPoint({global.x(), global.y()});
    // One corner without a map position voids the whole result, so callers keep their former
    // region instead of storing a partial one.
    if (!point || alive.expired()) co_return std::nullopt;
    points[i] = {point->latitude, point->longitude};
  }
  co_return regionOfCorners(points);
}

QCoro::Task<> AreaFrameOverlay::commitAreaFrame() {
  if (!rect_) co_return;
  std::weak_ptr<bool> alive = alive_;
  // The rectangle is passed by value, so a new drag that starts during the wait cannot mix its
  // corners with these.
  const std::optional<OfflineRegion> region = co_await regionFromFrameRect(*rect_);
  if (alive.expired() || !region) co_return;
  flow().areaFrameRegion.setValue(region);
}

// Runs one projection at a time. Five requests during a run set the same pending mark and lead to
// one more pass, which reads the region afresh and so picks up the latest value.
QCoro::Task<> AreaFrameOverlay::syncAreaFrameToRegion() {
  if (syncing_) {
    syncPending_ = true;
    co_return;
  }
  syncing_ = true;
  std::weak_ptr<bool> alive = alive_;
  if (const std::optional<OfflineRegion> region = flow().areaFrameRegion.value()) {
    const common::GeoPoint corners[4] = {
        {region->north, region->west}, {region->north, region->east}, {region->south, region->east}, {region->south, region->west}};
    FrameOffset points[4];
    bool all = true;
    for (int i = 0; i < 4 && all; ++i) {
      const std::optional<common::PlanePoint> global = co_await controller_.camera().screenPointForLatLng(corners[i]);
      // The syncing mark is left alone here, since it belonged to the overlay that no longer
      // exists.
      if (alive.expired()) co_return;
      // A corner that cannot be projected leaves the last rectangle and off-screen flag in place.
      if (!global) {
        all = false;
        break;
      }
      const QPointF local = mapFromGlobal(QPointF(global->x, global->y));
      points[i] = {local.x(), local.y()};
    }
    if (all) {
      const FrameRect box = boundingFrameRect(points);
      // A drag may have begun during the waits. Its rectangle is then kept, while the off-screen
      // flag still follows the stored region.
      if (!dragging_) publish(box);
      flow().areaFrameOffScreen.setValue(areaFrameOffScreen(box, viewSize_.width(), viewSize_.height()));
      update();
    }
  }
  syncing_ = false;
  if (syncPending_) {
    // Cleared before the next pass, so that requests arriving during that pass are noted anew.
    syncPending_ = false;
    co_await syncAreaFrameToRegion();
  }
}

QCoro::Task<> AreaFrameOverlay::resetAreaFrame() {
  if (viewSize_.width() <= 0 || viewSize_.height() <= 0) co_return;
  std::weak_ptr<bool> alive = alive_;
  // Only the region is set here. The rectangle appears once the region listener has projected it
  // back, and a failed projection changes nothing.
  const std::optional<OfflineRegion> region = co_await regionFromFrameRect(resetFrameRect(viewSize_.width(), usableHeight()));
  if (alive.expired() || !region) co_return;
  flow().areaFrameRegion.setValue(region);
}

QCoro::Task<> AreaFrameOverlay::fitOfflineRegionInFrame(OfflineRegion region) {
  std::weak_ptr<bool> alive = alive_;
  // Held apart from the overlay, which may go while the first point is asked for.
  map::HomeMapController& controller = controller_;
  // Zoom and both corner points are taken from the camera as it stands, because the fitted camera
  // is worked out from them together.
  const std::optional<double> zoom = controller.camera().currentCameraZoom();
  const auto p1 = co_await controller.camera().screenPointForLatLng({region.north, region.west});
  const auto p2 = co_await controller.camera().screenPointForLatLng({region.south, region.east});
  // The life mark is tested first, as the later conditions read the overlay's members. A hidden or
  // unmeasured overlay, or a missing zoom or point, falls through to the plain flight to the
  // region.
  if (!alive.expired() && isVisible() && viewSize_.width() > 0 && viewSize_.height() > 0 && zoom && p1 && p2) {
    const FrameCamera camera = fitRegionInFrameCamera(region, {p1->x, p1->y}, {p2->x, p2->y}, *zoom, viewSize_.width(),
                                                      viewSize_.height(), usableHeight());
    controller_.camera().moveCamera({.target = common::GeoPoint{camera.latitude, camera.longitude}, .zoom = camera.zoom,
                                     .animate = true});
    co_return;
  }
  co_await flyToOfflineRegion(region);
}

void AreaFrameOverlay::keepMapNorthUp() {
  // A direct call makes a waiting timer needless. The move below changes the orientation and so
  // starts the timer again; the cycle ends once mapNeedsNorthUp says no.
  northUpTimer_.stop();
  if (!active()) return;
  const auto orientation = controller_.camera().cameraOrientation().value();
  if (!mapNeedsNorthUp(orientation.bearing, orientation.tilt)) return;
  controller_.camera().moveCamera({.animate = true, .bearing = 0.0, .tilt = 0.0});
}

void AreaFrameOverlay::paintEvent(QPaintEvent*) {
  if (!rect_) return;
  const auto& colours = platform::ui::Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF frame(rect_->left, rect_->top, rect_->width(), rect_->height());
  // The map outside the frame is dimmed a little.
  QPainterPath outside;
  outside.addRect(QRectF(rect()));
  outside.addRect(frame);
  // With odd-even filling, a point inside both rectangles counts twice and stays clear, while one
  // inside the overlay alone is dimmed. The alpha of 64 out of 255 is about a quarter.
  outside.setFillRule(Qt::OddEvenFill);
  painter.fillPath(outside, QColor(0, 0, 0, 64));
  painter.setPen(QPen(colours.accent, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame);
}

namespace {

// The offline flow's area frame over the home page's map; the host owns it.
[[maybe_unused]] const map::MapLayerRegistrar kRegistrar({
    .key = "area_frame",
    .place = map::MapLayerPlace::layerHost,
    .order = map::kAreaFrameOrder,
    .create = [](const map::MapLayerSetup& setup) -> std::unique_ptr<map::MapLayer> {
      // The overlay is handed to its parent widget, which deletes it as Qt does with children. The
      // returned layer is an empty object that satisfies the registry and does not refer to the
      // overlay.
      new AreaFrameOverlay(setup.owner, setup.controller);
      return std::make_unique<map::MapLayer>();
    },
});

}  // namespace

}  // namespace orvane::user_data
