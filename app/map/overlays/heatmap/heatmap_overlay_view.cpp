/*
 * Keeps one heat image as a layer on the map's overlay stack and rebuilds it through the
 * subclass's build coroutine. Map, data, resize and timer events lead to rebuild, which starts
 * runRebuild unless one is running; its result goes through updateLayer, the one place that sets
 * the layer. Code that resumes later checks the shared alive flag before touching members, since
 * the view may be gone by then.
 */
#include "map/overlays/heatmap/heatmap_overlay_view.h"

#include <QElapsedTimer>
#include <QEvent>

#include "map/overlays/heatmap/heat_image.h"
#include "map/state/home_map_controller.h"
#include "map/surface/map_overlay_stack.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/log.h"

namespace orvane::map {

HeatmapOverlayView::HeatmapOverlayView(MapOverlayStack& stack, HomeMapController& map, std::string layerKey, int z)
    : stack_(stack), map_(map), layerKey_(std::move(layerKey)), z_(z) {
  retryTimer_.setSingleShot(true);
  retryTimer_.setInterval(kRetryDelay);
  connect(&retryTimer_, &QTimer::timeout, this, [this] { rebuild(); });
}

// The flag is cleared first: a suspended rebuild holds its own reference to it and returns on
// seeing false.
HeatmapOverlayView::~HeatmapOverlayView() {
  *alive_ = false;
  stack_.removeEventFilter(this);
  listeners_.clear();
  retryTimer_.stop();
  stack_.removeLayer(layerKey_);
}

// Ends in rebuild, which calls the virtual hasData and build, so the subclass must be fully set up
// by then. Size and pixel ratio are read first for the build to use.
void HeatmapOverlayView::start(std::vector<platform::ListenerHandle> dataListeners) {
  listeners_ = std::move(dataListeners);
  // The controller hands its counters out read-only; listening changes none
  // of their values, which only the map view counts.
  listeners_.push_back(map_.camera().idleRevisionChanges().addListener([this] { rebuild(); }));
  listeners_.push_back(map_.camera().cameraMoveRevisionChanges().addListener([this] { hide(); }));
  stack_.installEventFilter(this);
  size_ = stack_.size();
  pixelRatio_ = stack_.devicePixelRatioF();
  rebuild();
}

bool HeatmapOverlayView::shown() const { return *alive_ && stack_.isVisible(); }

common::PlanePoint HeatmapOverlayView::globalTopLeft() const {
  const QPointF origin = stack_.mapToGlobal(QPointF(0, 0));
  return {origin.x(), origin.y()};
}

bool HeatmapOverlayView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &stack_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) layout();
  return QObject::eventFilter(watched, event);
}

void HeatmapOverlayView::layout() {
  // Taken before the size check, so a later rebuild sees a changed ratio even when the size stayed
  // the same.
  pixelRatio_ = stack_.devicePixelRatioF();
  const QSizeF next = stack_.size();
  if (next == size_) return;
  size_ = next;
  std::weak_ptr<bool> alive = alive_;
  auto& frames = platform::FrameScheduler::instance();
  // Both checks are needed: lock fails once the view and any rebuild are gone, while a suspended
  // rebuild can keep the flag alive with the value false.
  frames.addPostFrameCallback([this, alive] {
    if (const auto live = alive.lock(); live && *live && shown()) rebuild();
  });
  frames.scheduleFrame();
  updateLayer();
}

// Keeps image_ and only takes the layer off the stack. hidden_ stays set until a ready rebuild is
// applied or clearImage runs.
void HeatmapOverlayView::hide() {
  if (hidden_ || !shown()) return;
  hidden_ = true;
  updateLayer();
}

void HeatmapOverlayView::clearImage() {
  image_.reset();
  hidden_ = false;
  updateLayer();
}

void HeatmapOverlayView::updateLayer() {
  if (hidden_ || !image_ || size_.isEmpty()) {
    stack_.removeLayer(layerKey_);
    return;
  }
  // The painter is copied into the callback, so drawing does not depend on this view's members.
  // QImage shares its pixels, which keeps the copy cheap.
  HeatImagePainter painter(*image_);
  stack_.setLayer(layerKey_, z_, [painter](QPainter& canvas, QSizeF size) { painter.paint(canvas, size); });
}

void HeatmapOverlayView::rebuild() {
  // This call takes the place of a pending retry.
  retryTimer_.stop();
  if (!hasData()) {
    if (shown() && (image_ || hidden_)) clearImage();
    return;
  }
  if (rebuilding_) return;
  platform::runDetached(runRebuild());
}

QCoro::Task<> HeatmapOverlayView::runRebuild() {
  // A local reference keeps the flag readable after the view is destroyed.
  std::shared_ptr<bool> alive = alive_;
  // Set before the first wait, so requests arriving during the build are dropped.
  rebuilding_ = true;
  const int generation = ++generation_;
  QElapsedTimer stopwatch;
  stopwatch.start();
  rebuildStarted();
  Build result;
  try {
    result = co_await build(alive);
  } catch (const std::exception& error) {
    // Not retried on a timer: the same inputs would fail the same way; the
    // next settling of the map tries again.
    platform::logLine(std::string("[heatmap] rebuild failed: ") + error.what());
    if (*alive) {
      rebuilding_ = false;
      rebuildFinished(false, false, stopwatch.elapsed(), false);
    }
    co_return;
  }
  // Must come before any member access after the wait.
  if (!*alive) co_return;
  rebuilding_ = false;
  const bool applied = shown() && generation_ == generation;
  rebuildFinished(result.ready, result.image.has_value(), stopwatch.elapsed(), applied && result.ready);
  if (!applied) co_return;
  if (result.ready) {
    // A ready result may carry no image; updateLayer then removes the layer.
    image_ = std::move(result.image);
    hidden_ = false;
    updateLayer();
  } else {
    // Not ready: the current image and hidden_ stay as they are until the next try.
    retryTimer_.start();
  }
}

QCoro::Task<std::vector<std::optional<common::PlanePoint>>> HeatmapOverlayView::projectAll(
    std::vector<common::GeoPoint> points) const {
  // Read once before the waits, so all answers are relative to the same corner and no member is
  // needed after a wait.
  const common::PlanePoint origin = globalTopLeft();
  std::vector<QCoro::Task<std::optional<common::PlanePoint>>> questions;
  questions.reserve(points.size());
  // QCoro tasks start running when called, so every question is under way before the first is
  // awaited.
  for (const common::GeoPoint& point : points) questions.push_back(map_.camera().screenPointForLatLng(point));
  std::vector<std::optional<common::PlanePoint>> answers;
  answers.reserve(points.size());
  for (auto& question : questions) {
    const std::optional<common::PlanePoint> global = co_await question;
    if (global && std::isfinite(global->x) && std::isfinite(global->y)) {
      answers.push_back(common::PlanePoint{global->x - origin.x, global->y - origin.y});
    } else {
      // An unplaced point keeps its slot, so answers[i] still belongs to points[i].
      answers.push_back(std::nullopt);
    }
  }
  co_return answers;
}

}  // namespace orvane::map
