#include "viewfinder/page/ui/sky_framing_overlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/format/ephemeris_formats.h"
#include "common/format/view_format_context.h"
#include "platform/ui/theme.h"
#include "viewfinder/page/core/scene_layer_rules.h"
#include "viewfinder/page/ui/sky_search_frame_handle.h"
#include "viewfinder/page/ui/viewfinder_bottom_occupancy.h"
#include "viewfinder/page/ui/viewfinder_page.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::viewfinder {
namespace {

QRectF toQRect(const PlaneRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }
bool inside(const PlaneRect& rect, QPointF p) { return toQRect(rect).contains(p); }

std::string oneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// The control rail's column at the page's right edge.
constexpr int kRailInset = 64;

// The results panel's place: left of the control rail, below the page's top bar and above its bottom controls.
QRect resultsPanelRect(QSize overlay, double bottomInset) {
  const int width = std::min(360, std::max(0, overlay.width() - kRailInset - 24));
  const int top = static_cast<int>(kTopBarOffset) + 12;
  return {overlay.width() - kRailInset - width - 12, top, width,
          std::max(0, overlay.height() - top - static_cast<int>(bottomInset) - 12)};
}

}  // namespace

std::string skyFramingLabel(const common::FormatContext& context, const SkyFraming& framing) {
  return common::formatAltitudeAngle(context, framing.centreAltitude) + " / " +
         common::formatDegreesOneDecimal(context, framing.centreAzimuth) + " \u00B7 " +
         oneDecimal(2 * framing.halfHeight) + "\u00B0 \u00D7 " + oneDecimal(2 * framing.halfWidth) + "\u00B0";
}

StoredSkyFrame& storedSkyFrame() {
  static StoredSkyFrame stored;
  return stored;
}

SkyFramingOverlay::SkyFramingOverlay(Settings settings, QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)) {
  setObjectName(QStringLiteral("skyFramingOverlay"));
  setAttribute(Qt::WA_NoSystemBackground);
  // Takes the keyboard on a click so that Escape can give a drag up; other keys pass on to the page.
  setFocusPolicy(Qt::ClickFocus);
  const SkySearchViewsPort& port = skySearchViewsPort.get();
  if (port.targetPanel) {
    targetPanel_ = port.targetPanel(
        this,
        [this] {
          // The framing shown is cached, so that the search's first build reuses the frame as it stands.
          StoredSkyFrame& stored = storedSkyFrame();
          const SkyFraming framing = currentSkyFraming(stored, overlay());
          cacheSkyFraming(stored, framing, overlay());
          return framing;
        },
        [this] {
          if (settings_.onClose) settings_.onClose();
        });
  }
  if (port.resultsPanel) {
    results_ = port.resultsPanel(this);
    results_->setObjectName(QStringLiteral("skyFramingResults"));
    results_->setAutoFillBackground(true);
  }
  handle_ =
      new SkySearchFrameHandle(this, {.onResizeStart = [this] { dragMode_ = FramingDragMode::resize; },
                                      .onResizeUpdate = [this](QPointF global) { resizeTo(mapFromGlobal(global)); },
                                      .onResizeEnd =
                                          [this] {
                                            if (dragMode_ == FramingDragMode::none) return;
                                            dragMode_ = FramingDragMode::none;
                                            rebuild();
                                          }});
  if (platform::Listenable* changes = port.changes ? port.changes() : nullptr) {
    listening_ = changes->addListener([this] { rebuild(); });
  }
}

SkyFrameOverlay SkyFramingOverlay::overlay() const {
  // The page's canvas is never turned on the desktop.
  return {.size = {double(width()), double(height())},
          .orientation = {},
          .pose = settings_.pose ? settings_.pose() : ViewCameraPose{},
          .bottomInset = settings_.bottomInset ? settings_.bottomInset() : 0};
}

bool SkyFramingOverlay::searchMode() const {
  const SkySearchViewsPort& port = skySearchViewsPort.get();
  return port.searchRegion && port.searchRegion().has_value();
}

void SkyFramingOverlay::rebuild() {
  const SkyFrameOverlay view = overlay();
  StoredSkyFrame& stored = storedSkyFrame();
  if (!searchMode()) {
    editRect_.reset();
    frame_ = currentFrameRect(stored, view);
    shown_ = currentSkyFraming(stored, view);
    reportFramingToSweep(*shown_);
    if (targetPanel_.widget) {
      targetPanel_.place(toQRect(*frame_), QSizeF(width(), height()), overlayBottomInset(view));
      targetPanel_.widget->show();
      targetPanel_.widget->raise();
    }
    if (results_) results_->hide();
    handle_->setRect(toQRect(resizeHandleRect(*frame_)));
    // The whole overlay takes the pointer while a frame is being picked.
    clearMask();
  } else {
    const SkyFraming region = *skySearchViewsPort.get().searchRegion();
    const bool valid = stored.cachedFraming == region && isFramingCacheValid(stored, view);
    frame_ = editRect_ ? editRect_
             : valid   ? std::optional(currentFrameRect(stored, view))
                       : rectForSkyFraming(region, view);
    if (frame_ && !valid) {
      storeFrameRect(stored, *frame_, view);
      if (!editRect_) cacheSkyFraming(stored, region, view);
    }
    // While dragged, the label reads the frame under the pointer.
    shown_ = editRect_ && frame_ ? skyFramingForRect(*frame_, view) : region;
    if (targetPanel_.widget) targetPanel_.widget->hide();
    QRegion hits;
    if (results_) {
      results_->setGeometry(resultsPanelRect(size(), overlayBottomInset(view)));
      results_->show();
      results_->raise();
      hits += results_->geometry();
    }
    // Only the frame, its grip and the results take the pointer: the view around them still turns.
    if (frame_) {
      hits += toQRect(*frame_).toAlignedRect();
      hits += toQRect(resizeHandleRect(*frame_)).toAlignedRect();
    }
    // Here the frame's own drag handles its grip too, measured from the centre both ways.
    handle_->setRect({});
    setMask(hits.isEmpty() ? QRegion(0, 0, 1, 1) : hits);
  }
  SkyFramePainter next(
      frame_ ? toQRect(*frame_) : QRectF(),
      frame_ && shown_ ? QString::fromStdString(skyFramingLabel(common::formatContextOf(this), *shown_)) : QString(),
      !searchMode(), true);
  const bool repaint = next.shouldRepaint(painter_);
  painter_ = std::move(next);
  if (repaint) update();
}

SkyFramingOverlay::~SkyFramingOverlay() {
  if (const auto& clear = skySearchViewsPort.get().clearFramingSweep; clear && sweepShown_) clear();
}

void SkyFramingOverlay::hideEvent(QHideEvent*) {
  // A drag cut short by the finder closing is given up; the next show lays
  // the frame out anew (not now: the window may be going).
  dragMode_ = FramingDragMode::none;
  editRect_.reset();
  if (!sweepShown_) return;
  sweepShown_ = false;
  lastReported_.reset();
  if (const auto& clear = skySearchViewsPort.get().clearFramingSweep) clear();
}

void SkyFramingOverlay::reportFramingToSweep(const SkyFraming& framing) {
  if (dragMode_ != FramingDragMode::none || !isVisible()) return;
  if (lastReported_ && lastReported_->centreAzimuth == framing.centreAzimuth &&
      lastReported_->centreAltitude == framing.centreAltitude && lastReported_->halfWidth == framing.halfWidth &&
      lastReported_->halfHeight == framing.halfHeight) {
    return;
  }
  lastReported_ = framing;
  QTimer::singleShot(0, this, [this, framing] {
    // A search with a target keeps its own sweeps.
    if (!isVisible() || searchMode()) return;
    if (const auto& show = skySearchViewsPort.get().showFramingSweep) {
      sweepShown_ = true;
      show(framing);
    }
  });
}

void SkyFramingOverlay::resizeTo(QPointF point) {
  if (searchMode()) return;
  StoredSkyFrame& stored = storedSkyFrame();
  const SkyFrameOverlay view = overlay();
  const FrameHalfSizeLimits limits = frameHalfSizeLimits(stored, view);
  const PlanePoint centre = frameCentre(stored, view);
  // Signed: a pointer left of or above the centre gives the least size, never a mirrored frame.
  stored.halfWidth = std::clamp(point.x() - centre.x, limits.minWidth, limits.maxWidth);
  stored.halfHeight = std::clamp(point.y() - centre.y, limits.minHeight, limits.maxHeight);
  stored.cachedFraming.reset();
  stored.cachedKey.reset();
  rebuild();
}

void SkyFramingOverlay::resizeEvent(QResizeEvent*) { rebuild(); }

void SkyFramingOverlay::mousePressEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  lastDrag_ = p;
  dragMode_ = FramingDragMode::none;
  if (!frame_ || event->button() != Qt::LeftButton) return;
  if (inside(resizeHandleRect(*frame_), p))
    dragMode_ = FramingDragMode::resize;
  else if (inside(*frame_, p))
    dragMode_ = FramingDragMode::move;
  if (dragMode_ == FramingDragMode::none) return;
  event->accept();
  if (searchMode()) {
    // The drag edits a copy of the frame as it stands now.
    editRect_ = frame_;
    rebuild();
  }
}

void SkyFramingOverlay::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  const QPointF delta = p - lastDrag_;
  lastDrag_ = p;
  if (searchMode()) {
    dragSearchFrame(p, delta);
    return;
  }
  const SkyFrameOverlay view = overlay();
  StoredSkyFrame& stored = storedSkyFrame();
  if (dragMode_ == FramingDragMode::resize) {
    resizeTo(p);
  } else if (dragMode_ == FramingDragMode::move && width() > 0 && height() > 0) {
    const PlanePoint centre = frameCentre(stored, view);
    const PlanePoint moved = clampFrameCentre({centre.x + delta.x(), centre.y + delta.y()}, view);
    stored.centreFraction = PlanePoint{moved.x / width(), moved.y / height()};
    stored.cachedFraming.reset();
    stored.cachedKey.reset();
    rebuild();
  }
}

void SkyFramingOverlay::dragSearchFrame(QPointF p, QPointF delta) {
  if (!editRect_ || dragMode_ == FramingDragMode::none) return;
  PlaneRect edit = *editRect_;
  if (dragMode_ == FramingDragMode::resize) {
    // Search mode measures from the centre both ways. An overlay too small
    // for the least frame keeps the least frame.
    const double halfWidth = std::clamp(std::abs(p.x() - edit.centreX()), 36.0, std::max(36.0, 0.46 * width()));
    const double halfHeight = std::clamp(std::abs(p.y() - edit.centreY()), 36.0, std::max(36.0, 0.35 * height()));
    edit = {edit.centreX() - halfWidth, edit.centreY() - halfHeight, 2 * halfWidth, 2 * halfHeight};
  } else {
    edit.x += delta.x();
    edit.y += delta.y();
    const double inset = overlayBottomInset(overlay());
    if (edit.centreX() < 16 || edit.centreX() > width() - 16 || edit.centreY() < 16 ||
        edit.centreY() > height() - inset - 16) {
      return;  // this update only: the frame stays
    }
  }
  editRect_ = edit;
  rebuild();
}

void SkyFramingOverlay::mouseReleaseEvent(QMouseEvent*) {
  if (dragMode_ == FramingDragMode::none) return;
  // Reset in both modes, so that a later picker never waits for a drag that ended.
  dragMode_ = FramingDragMode::none;
  if (!searchMode() || !editRect_) {
    rebuild();
    return;
  }
  const SkyFrameOverlay view = overlay();
  StoredSkyFrame& stored = storedSkyFrame();
  const PlaneRect released = *editRect_;
  const SkyFraming framing = skyFramingForRect(released, view);
  storeFrameRect(stored, released, view);
  cacheSkyFraming(stored, framing, view);
  editRect_.reset();
  // The region first: the frame is laid out again against the new one.
  if (const auto& setRegion = skySearchViewsPort.get().setSearchRegion) setRegion(framing);
  rebuild();
}

void SkyFramingOverlay::cancelDrag() {
  if (dragMode_ == FramingDragMode::none && !editRect_) return;
  dragMode_ = FramingDragMode::none;
  editRect_.reset();
  rebuild();
}

void SkyFramingOverlay::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && (dragMode_ != FramingDragMode::none || editRect_)) {
    cancelDrag();
    event->accept();
    return;
  }
  // Every other key is the page's.
  QWidget::keyPressEvent(event);
}

void SkyFramingOverlay::changeEvent(QEvent* event) {
  // A window that loses the pointer's grab never delivers the release.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) cancelDrag();
  QWidget::changeEvent(event);
}

void SkyFramingOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter_.paint(painter, platform::ui::Theme::of(this));
}

void installSkyFramingOverlay(ViewfinderPage& page) {
  const QPointer<ViewfinderPage> target(&page);
  auto* finder = new SkyFramingOverlay(
      {.pose = [target] { return target ? target->sceneCanvas()->shownPose() : ViewCameraPose{}; },
       .bottomInset = [target] { return target ? bottomOccupancy(*target) : 0.0; },
       .onClose =
           [target] {
             if (target) target->update([](ViewfinderPageState& state) { state.skySearchOpen = false; });
           }},
      &page);
  finder->hide();
  page.addOverlay(finder, [target, held = QPointer<SkyFramingOverlay>(finder)] {
    if (!target || !held) return;
    const std::vector<SceneLayer>& layers = sceneViewPlan(target->layerFlags()).layers;
    const bool shown = std::find(layers.begin(), layers.end(), SceneLayer::skySearchPanel) != layers.end();
    if (!shown && held->isVisible()) {
      // Closing the finder ends its search: the next one starts from the frame again.
      if (const auto& clear = skySearchViewsPort.get().clearSearch) clear();
    }
    held->setVisible(shown);
    if (!shown) return;
    const ScenePreviewCanvas* canvas = target->sceneCanvas();
    held->setGeometry(QRect(canvas->mapTo(target.data(), QPoint(0, 0)), canvas->size()));
    held->rebuild();
  });
}

}  // namespace orvane::viewfinder
