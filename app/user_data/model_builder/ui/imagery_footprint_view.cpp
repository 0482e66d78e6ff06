/*
 * Loads aerial imagery around a point and draws the model over it, with zooming and panning by
 * pinch, wheel and mouse. Gestures change only the scale and the pan at once; when they settle,
 * checkImageryZoomLevel decides whether another tile level suits the new scale, and switchLevel
 * loads it while the old mosaic stays on screen. Loads are coroutines that can outlast the inputs
 * they began with: a raised generation_ makes an older load give up, and alive_ tells it whether
 * the view still exists.
 */
#include "user_data/model_builder/ui/imagery_footprint_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <chrono>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/core/async.h"
#include "platform/ui/animation_clock.h"
#include "platform/ui/theme.h"
#include "user_data/model_builder/core/model_preview_rules.h"
#include "user_data/model_builder/ui/imagery_mosaic_loader.h"
#include "user_data/model_builder/ui/native_pinch_step.h"

namespace orvane::user_data {
namespace {

constexpr double kMinimumScale = 0.25;
constexpr double kMaximumScale = 12;
constexpr std::chrono::milliseconds kRefineDelay{200};

const common::MeshModel& meshOrEmpty(const std::shared_ptr<const common::MeshModel>& mesh) {
  static const common::MeshModel kEmpty;
  return mesh ? *mesh : kEmpty;
}

}  // namespace

ImageryFootprintView::ImageryFootprintView(common::GeoPoint point, std::shared_ptr<const common::MeshModel> mesh,
                                           geodata::TerrainImagery imagery, QWidget* parent)
    : QWidget(parent), point_(point), mesh_(std::move(mesh)), imagery_(std::move(imagery)) {
  setObjectName("imageryFootprintView");
  setAttribute(Qt::WA_AcceptTouchEvents);
  restart();
}

ImageryFootprintView::~ImageryFootprintView() { stop(); }

// A running load is not interrupted; it finds its generation outdated at its next check and leaves
// without touching the view.
void ImageryFootprintView::stop() {
  refineTimer_ = {};
  ++generation_;
}

void ImageryFootprintView::setInputs(common::GeoPoint point, std::shared_ptr<const common::MeshModel> mesh,
                                     geodata::TerrainImagery imagery) {
  const bool another = point.latitude != point_.latitude || point.longitude != point_.longitude ||
                       imagery.source != imagery_.source;
  point_ = point;
  mesh_ = std::move(mesh);
  imagery_ = std::move(imagery);
  if (another) restart();
  update();
}

void ImageryFootprintView::restart() {
  mosaic_.reset();
  zoomLevel_ = 0;
  loading_ = true;
  failed_ = false;
  // A switch cancelled by this restart returns before it clears the flag, so without this line no
  // later level check would get through.
  levelSwitchRunning_ = false;
  usableMaximum_.reset();
  const int first = clampSatelliteZoom(initialSatelliteZoom(point_.latitude, satelliteFootprintBox(meshOrEmpty(mesh_).vertices)),
                                       imagery_.maxZoom, usableMaximum_);
  platform::runDetached(loadImageryMosaic(first, true));
}

QCoro::Task<bool> ImageryFootprintView::loadImageryMosaic(int level, bool firstLoad) {
  const std::weak_ptr<int> alive = alive_;
  int n = clampSatelliteZoom(level, imagery_.maxZoom, usableMaximum_);
  const int generation = ++generation_;
  const ImageryLoadCancelled cancelled = [this, alive, generation] {
    // alive is tested first, since generation_ may only be read while the view exists.
    return alive.expired() || generation_ != generation;
  };
  // The load's own copies: the view may change or go while it waits.
  const geodata::TerrainImagery imagery = imagery_;
  const common::GeoPoint point = point_;
  std::optional<FootprintMosaic> found;
  // If 17 and 16 lack their middle tile and 15 has it, the loop ends with n and usableMaximum_ at
  // 15. A start at 14 or lower asks for nothing.
  while (n > 14 && !cancelled()) {
    found = co_await buildImageryMosaic(cancelled, imagery, n, point.latitude, point.longitude);
    if (cancelled()) co_return false;
    if (found) break;
    --n;
    usableMaximum_ = n;  // this level is never asked for again here
  }
  if (cancelled()) co_return false;
  if (found) {
    mosaic_ = std::make_shared<const FootprintMosaic>(std::move(*found));
    zoomLevel_ = n;
  }
  // A later load that finds nothing leaves the shown mosaic and its level in place, so only the
  // first one can bring up the failure message.
  if (firstLoad) {
    failed_ = !found;
    loading_ = false;
  }
  update();
  co_return true;
}

void ImageryFootprintView::checkImageryZoomLevel() {
  if (levelSwitchRunning_ || !mosaic_ || !(layoutWidth_ > 0)) return;
  const auto density = satelliteMagnification(mosaic_->metresPerPixel, layoutWidth_,
                                              satelliteFootprintBox(meshOrEmpty(mesh_).vertices), scale_);
  if (!density) return;
  const int wanted = steppedSatelliteZoom(zoomLevel_, *density, imagery_.maxZoom);
  if (wanted == zoomLevel_) return;
  platform::runDetached(switchLevel(wanted));
}

QCoro::Task<> ImageryFootprintView::switchLevel(int wanted) {
  const std::weak_ptr<int> alive = alive_;
  const int before = zoomLevel_;
  levelSwitchRunning_ = true;
  const bool applied = co_await loadImageryMosaic(wanted);
  if (!applied || alive.expired()) co_return;
  levelSwitchRunning_ = false;
  // The user may have zoomed on during the load, so the level is checked again. When the load fell
  // back to the level it started from, that stops here; another check could ask for the same step
  // again and again.
  if (isVisible() && zoomLevel_ != before) checkImageryZoomLevel();
}

void ImageryFootprintView::beginPinch() { scaleAtGestureStart_ = scale_; }

void ImageryFootprintView::updatePinch(double gestureScale) {
  scale_ = std::clamp(scaleAtGestureStart_ * gestureScale, kMinimumScale, kMaximumScale);
  update();
}

void ImageryFootprintView::endPinch() { checkImageryZoomLevel(); }

bool ImageryFootprintView::event(QEvent* event) {
  const auto pinch = nativePinchStep(event);
  if (!pinch) return QWidget::event(event);
  switch (pinch->phase) {
    case NativePinchStep::Phase::begin: beginPinch(); break;
    // The native step is relative to the last event, while updatePinch wants the ratio to the
    // start: from 2 and now at 3, a factor of 1.1 becomes 1.65 and the scale 3.3.
    case NativePinchStep::Phase::zoom: updatePinch(scale_ / scaleAtGestureStart_ * pinch->factor); break;
    case NativePinchStep::Phase::end: endPinch(); break;
  }
  return true;
}

void ImageryFootprintView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  if (loading_) {
    painter.setPen(QPen(colors.accent, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(width() / 2.0 - 12, height() / 2.0 - 12, 24, 24), 90 * 16, -270 * 16);
    return;
  }
  if (failed_ || !mosaic_) {
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(colors.dimText);
    const auto messages = common::appMessagesOf(this);
    painter.drawText(rect().adjusted(16, 12, -16, -12), Qt::AlignCenter | Qt::TextWordWrap,
                     QString::fromStdString(l10n::viviz::Messages(*messages).mmNoSatellite()));
    return;
  }
  const FootprintImageryPainter footprint{mosaic_, mesh_, scale_, pan_, colors.accent};
  footprint.paint(painter, QSizeF(size()));
}

void ImageryFootprintView::wheelEvent(QWheelEvent* event) {
  // A wheel turned towards the user (a positive scroll delta) zooms out.
  const double scrollDelta = -static_cast<double>(event->angleDelta().y());
  // 0.909... is 1 / 1.1, so a step out undoes a step in as long as neither limit is hit.
  scale_ = std::clamp(scale_ * (scrollDelta >= 0 ? 0.9090909090909091 : 1.1), kMinimumScale, kMaximumScale);
  update();
  // Storing the new handle replaces the pending check, so a run of wheel steps leads to one check
  // after the last. The callback holds a bare this, which is why the destructor drops the handle
  // through stop().
  refineTimer_ = platform::ui::AnimationClock::current().callAfter(kRefineDelay, [this] { checkImageryZoomLevel(); });
  event->accept();
}

void ImageryFootprintView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  // A drag goes through the pinch calls with its scale unchanged, so that its release runs the
  // level check.
  beginPinch();
  lastPointer_ = event->position();
}

void ImageryFootprintView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  pan_ += event->position() - lastPointer_;
  lastPointer_ = event->position();
  update();
}

void ImageryFootprintView::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_ || event->button() != Qt::LeftButton) return;
  dragging_ = false;
  endPinch();
}

void ImageryFootprintView::mouseDoubleClickEvent(QMouseEvent*) {
  scale_ = 1.0;
  pan_ = {};
  update();
}

void ImageryFootprintView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only the width enters the magnification, so a change in height alone needs no check.
  if (width() == layoutWidth_) return;
  layoutWidth_ = width();
  const std::weak_ptr<int> alive = alive_;
  // After the frame that lays the view out at its new width.
  QTimer::singleShot(0, this, [this, alive] {
    if (!alive.expired() && isVisible()) checkImageryZoomLevel();
  });
}

}  // namespace orvane::user_data
