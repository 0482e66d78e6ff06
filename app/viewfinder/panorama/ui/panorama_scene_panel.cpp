/*
 * Paints the projected scene with the planned shot frames over it and turns touches on it into
 * zooming, dragging and shot selection. The owner hands over a whole config through setConfig; the
 * panel keeps it, derives the copy the preview stack paints from, and builds the status chip anew.
 * The gesture surface reports to the panel, which writes pinches into the page's zoom notifier and
 * passes drags and taps to the owner's callbacks. Painting and tapping share fitted() and
 * fittedOrigin(), so the tap arithmetic must stay the exact inverse of the paint transform.
 */
#include "viewfinder/panorama/ui/panorama_scene_panel.h"

#include <QEvent>
#include <QPainter>
#include <utility>

#include "common/l10n/message_lookup.h"
#include "common/l10n/texts_reader.h"
#include "common/l10n/view_message.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/ui/viewfinder_gesture_surface.h"
#include "viewfinder/panorama/ui/panorama_status_chip.h"

namespace orvane::viewfinder {
namespace {

QString messageOr(const QWidget* view, std::string_view key, const char* fallback) {
  if (common::LocalizationScope::nearest(view) == nullptr) return QString::fromLatin1(fallback);
  return common::viewMessage(view, key);
}

}  // namespace

PanoramaPreviewStack::PanoramaPreviewStack(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("panoramaPreviewStack"));
}

PreviewSize PanoramaPreviewStack::fitted() const {
  // Before the first config the aspect ratio is 1, so the geometry can be asked for at any time.
  return fitPanoramaPreview(width(), height(), config_ != nullptr ? config_->canvasAspect : 1);
}

QPointF PanoramaPreviewStack::fittedOrigin() const {
  const PreviewSize size = fitted();
  return {(width() - size.width) / 2, (height() - size.height) / 2};
}

void PanoramaPreviewStack::paintEvent(QPaintEvent*) {
  if (config_ == nullptr) return;
  QPainter painter(this);
  // Hard clip to the panel; the fitted box is centred and zoomed.
  painter.setClipRect(rect());
  const PreviewSize size = fitted();
  const PreviewZoom zoom = config_->zoom != nullptr ? config_->zoom->value() : PreviewZoom{};
  const QPointF origin = fittedOrigin();
  // Translating before scaling keeps the zoom offset in widget pixels. With an origin of 50, tx of
  // -20 and a scale of 2, canvas x 100 is drawn at 50 - 20 + 2 * 100 = 230.
  painter.translate(origin.x() + zoom.tx, origin.y() + zoom.ty);
  painter.scale(zoom.scale, zoom.scale);
  // Set after the transform, so this rectangle is in canvas coordinates and grows with the zoom.
  painter.setClipRect(QRectF(0, 0, size.width, size.height));
  const QSize box(static_cast<int>(size.width), static_cast<int>(size.height));
  const bool outdated = isPanoramaSceneOutdated(config_->status);
  if (config_->snapshot) {
    PanoramaCanvasPainter(config_->snapshot, config_->canvas, config_->projection, config_->skyRotationDeg,
                          config_->rotationAxisAltitude, outdated)
        .paint(painter, box);
  }
  // The terrain stands still while the sky turns above it.
  if (config_->snapshot && config_->terrain) {
    PanoramaCanvasPainter(config_->terrain, config_->canvas, config_->projection, 0, 0, outdated).paint(painter, box);
  }
  // Drawn last and without asking for a snapshot, so the shot frames show even while there is no
  // scene.
  if (config_->plan) {
    const std::array<QString, 4> labels{messageOr(this, "direction_north", "N"), messageOr(this, "direction_east", "E"),
                                        messageOr(this, "direction_south", "S"), messageOr(this, "direction_west", "W")};
    PanoramaPhotoAreas areas = config_->photoAreas;
    // The accent is filled into a copy at each paint, which leaves the owner's config alone and
    // follows a change of theme.
    areas.accent = platform::ui::Theme::of(this).colors().accent;
    PanoramaOverlayPainter(config_->plan, config_->canvas, config_->projection, config_->selection,
                           config_->drawingParameters, layoutDirection(), labels, std::move(areas))
        .paint(painter, box);
  }
}

PanoramaScenePanel::PanoramaScenePanel(PanoramaScenePanelConfig config, QWidget* parent)
    : QWidget(parent), config_(std::move(config)) {
  setObjectName(QStringLiteral("panoramaScenePanel"));
  // Qt does not clear the background for this widget, so paintEvent has to fill the whole
  // rectangle, or old pixels would stay around the fitted box.
  setAttribute(Qt::WA_OpaquePaintEvent);
  stack_ = new PanoramaPreviewStack;
  surface_ = new ViewfinderGestureSurface(
      HitBehavior::opaque,
      {.onScaleStart = [this](const ScaleStartDetails& d) { onScaleStart(d); },
       .onScaleUpdate = [this](const ScaleUpdateDetails& d) { onScaleUpdate(d); },
       .onScaleEnd = [this](const ScaleEndDetails&) { onScaleEnd(); },
       .onTapUp = [this](QPointF at) { onTap(at); },
       .onDoubleTap = [this] {
         if (config_.zoom != nullptr) config_.zoom->setValue(PreviewZoom{});
       }},
      stack_, this);
  // Runs only now because it needs both the stack and the surface. The parameter is by value, so
  // config_ is copied before it is assigned to.
  setConfig(config_);
  platform::ui::Theme::repaintOnChange(this);
  common::readTextsUnderMessages(this, [this] { rebuildChip(); });
}

void PanoramaScenePanel::setConfig(PanoramaScenePanelConfig config) {
  config_ = std::move(config);
  // The stack keeps a pointer to shown_, which is therefore a member and not a local. config_
  // stays as the owner gave it, and dropping the images below releases only this copy's shares.
  shown_ = config_;
  // Without the Terrain background there is no scene to paint, only the overlay.
  if (config_.status == PanoramaSceneStatus::unsupported) {
    shown_.snapshot.reset();
    shown_.terrain.reset();
  }
  stack_->setConfig(&shown_);
  // The zoom belongs to the page and can change without a new config, so the stack repaints on its
  // own notifications.
  zoomListening_ = config_.zoom != nullptr ? config_.zoom->addListener([this] { stack_->update(); })
                                           : platform::ListenerHandle();
  rebuildChip();
}

void PanoramaScenePanel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A new parent can bring other messages, so the chip is made again under it.
  if (event->type() == QEvent::ParentChange) rebuildChip();
}

void PanoramaScenePanel::rebuildChip() {
  if (chip_ != nullptr) {
    // Later: the chip's own retry tap usually brings the new status here.
    chip_->hide();
    chip_->deleteLater();
  }
  // May be null when the status needs no chip; layoutChildren then places the surface alone.
  chip_ = makePanoramaStatusChip(config_.status, config_.onRetry, this);
  if (chip_ != nullptr) chip_->show();
  layoutChildren();
}

void PanoramaScenePanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
}

void PanoramaScenePanel::layoutChildren() {
  surface_->setGeometry(rect());
  if (chip_ == nullptr) return;
  // Centred at the top and never wider than the panel: a chip that wants 180 in a panel of 300
  // starts at x 60. raise() keeps it above the gesture surface, which covers the whole panel.
  const int width = std::min(this->width(), chip_->sizeHint().width());
  chip_->setGeometry((this->width() - width) / 2, 0, width, chip_->heightForWidth(width));
  chip_->raise();
}

void PanoramaScenePanel::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), platform::ui::Theme::of(this).colors().background);
}

void PanoramaScenePanel::onScaleStart(const ScaleStartDetails& details) {
  maxPointers_ = details.pointerCount;
  // Stays fixed for the gesture, while each update reads the current zoom afresh and passes both
  // on with the gesture's scale.
  startZoom_ = config_.zoom != nullptr ? config_.zoom->value().scale : 1.0;
}

void PanoramaScenePanel::onScaleUpdate(const ScaleUpdateDetails& details) {
  maxPointers_ = std::max(maxPointers_, details.pointerCount);
  // A pinch stays a zoom until the gesture ends, even after a finger lifts.
  if (maxPointers_ > 1) {
    if (config_.zoom == nullptr) return;
    // The focal point is handed on relative to the fitted box's unzoomed top left, the same origin
    // that painting starts from.
    const QPointF origin = stack_->fittedOrigin();
    config_.zoom->setValue(zoomPanoramaPreview(config_.zoom->value(), startZoom_, details.scale,
                                               details.localFocalPoint.x - origin.x(),
                                               details.localFocalPoint.y - origin.y(), details.focalPointDelta.x,
                                               details.focalPointDelta.y, stack_->fitted()));
    return;
  }
  dragging_ = true;
  // The owner's callbacks run from copies: its answer is usually setConfig.
  if (const auto drag = config_.onDragUpdate) drag(details.focalPointDelta.x, details.focalPointDelta.y);
}

void PanoramaScenePanel::onScaleEnd() {
  maxPointers_ = 0;
  // A drag that a second finger turned into a pinch still has the flag set and gets its onDragEnd;
  // a gesture that was a pinch throughout does not. The flag is cleared before the owner is
  // called.
  const bool dragged = std::exchange(dragging_, false);
  if (const auto end = config_.onDragEnd; dragged && end) end();
}

void PanoramaScenePanel::onTap(QPointF at) {
  if (!config_.plan || !config_.projection || !config_.onShotTapped) return;
  // The tapped canvas point, undoing the centring and the zoom.
  const PreviewZoom zoom = config_.zoom != nullptr ? config_.zoom->value() : PreviewZoom{};
  const QPointF origin = stack_->fittedOrigin();
  const PreviewSize size = stack_->fitted();
  // Gives fractions of the box from 0 to 1. With the origin at 50, tx of -20 and a scale of 2, a
  // tap at x 230 is canvas x 100, and in a box 400 wide u is 0.25.
  const double u = ((at.x() - origin.x() - zoom.tx) / zoom.scale) / size.width;
  const double v = ((at.y() - origin.y() - zoom.ty) / zoom.scale) / size.height;
  if (u < 0 || u > 1 || v < 0 || v > 1) return;
  const std::optional<SkyDirection> direction = config_.projection(u, v);
  // A canvas point for which the projection gives no direction selects nothing.
  if (!direction) return;
  const std::array<double, 3> unit = directionVector(*direction);
  // Where frames overlap the lowest index wins: a tap inside both shot 3 and shot 4 reports 3.
  for (std::size_t i = 0; i < config_.plan->size(); ++i) {
    const PanoramaShotFootprint& shot = (*config_.plan)[i];
    if (shot.frameContains && shot.frameContains(unit)) {
      // Copied for the same reason as the drag callbacks. Returning right after the call matters
      // too, because a setConfig in the answer can release the plan this loop walks.
      const auto tapped = config_.onShotTapped;
      tapped(static_cast<int>(i));
      return;
    }
  }
}

}  // namespace orvane::viewfinder
