#include "viewfinder/page/ui/sky_framing_overlay.h"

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
    frame_ = valid ? std::optional(currentFrameRect(stored, view)) : rectForSkyFraming(region, view);
    if (frame_ && !valid) {
      storeFrameRect(stored, *frame_, view);
      cacheSkyFraming(stored, region, view);
    }
    shown_ = region;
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
  update();
}

SkyFramingOverlay::~SkyFramingOverlay() {
  if (const auto& clear = skySearchViewsPort.get().clearFramingSweep; clear && sweepShown_) clear();
}

void SkyFramingOverlay::hideEvent(QHideEvent*) {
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
  if (!frame_ || event->button() != Qt::LeftButton) {
    dragMode_ = FramingDragMode::none;
    return;
  }
  if (inside(resizeHandleRect(*frame_), p))
    dragMode_ = FramingDragMode::resize;
  else if (inside(*frame_, p))
    dragMode_ = FramingDragMode::move;
  else
    dragMode_ = FramingDragMode::none;
  event->accept();
}

void SkyFramingOverlay::mouseMoveEvent(QMouseEvent* event) {
  const QPointF p = event->position();
  const QPointF delta = p - lastDrag_;
  lastDrag_ = p;
  const SkyFrameOverlay view = overlay();
  StoredSkyFrame& stored = storedSkyFrame();
  if (!searchMode()) {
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
    return;
  }
  if (!frame_ || dragMode_ == FramingDragMode::none) return;
  PlaneRect edit = *frame_;
  if (dragMode_ == FramingDragMode::resize) {
    // Search mode measures from the centre both ways.
    const double halfWidth = std::clamp(std::abs(p.x() - edit.centreX()), 36.0, std::max(36.0, 0.46 * width()));
    const double halfHeight = std::clamp(std::abs(p.y() - edit.centreY()), 36.0, std::max(36.0, 0.35 * height()));
    edit = {edit.centreX() - halfWidth, edit.centreY() - halfHeight, 2 * halfWidth, 2 * halfHeight};
  } else {
    edit.x += delta.x();
    edit.y += delta.y();
    const double inset = overlayBottomInset(view);
    if (edit.centreX() < 16 || edit.centreX() > width() - 16 || edit.centreY() < 16 ||
        edit.centreY() > height() - inset - 16) {
      return;  // this update only: the frame stays
    }
  }
  frame_ = edit;
  update();
}

void SkyFramingOverlay::mouseReleaseEvent(QMouseEvent*) {
  if (dragMode_ == FramingDragMode::none) return;
  dragMode_ = FramingDragMode::none;
  if (searchMode() && frame_) {
    const SkyFrameOverlay view = overlay();
    StoredSkyFrame& stored = storedSkyFrame();
    const SkyFraming framing = skyFramingForRect(*frame_, view);
    storeFrameRect(stored, *frame_, view);
    cacheSkyFraming(stored, framing, view);
    if (const auto& setRegion = skySearchViewsPort.get().setSearchRegion) setRegion(framing);
  }
  rebuild();
}

void SkyFramingOverlay::paintEvent(QPaintEvent*) {
  if (!frame_) return;
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF rect = toQRect(*frame_).adjusted(1, 1, -1, -1);
  painter.setPen(QPen(theme.colors().accent, 2, searchMode() ? Qt::SolidLine : Qt::DashLine));
  painter.setBrush(platform::ui::withAlpha(theme.colors().accent, 0.06));
  painter.drawRoundedRect(rect, 6, 6);
  // The grip's corner mark.
  painter.setPen(QPen(theme.colors().accent, 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(rect.bottomRight() - QPointF(14, 0), rect.bottomRight());
  painter.drawLine(rect.bottomRight() - QPointF(0, 14), rect.bottomRight());
  if (!shown_) return;
  const QString label = QString::fromStdString(skyFramingLabel(common::formatContextOf(this), *shown_));
  painter.setFont(theme.font(0.85, 600));
  const QRectF text = painter.fontMetrics().boundingRect(label).toRectF().adjusted(-6, -3, 6, 3);
  const QRectF box(rect.left() + 6, rect.top() + 6, text.width(), text.height());
  painter.setPen(Qt::NoPen);
  painter.setBrush(platform::ui::withAlpha(theme.colors().surface, 0.8));
  painter.drawRoundedRect(box, 4, 4);
  painter.setPen(theme.colors().text);
  painter.drawText(box, Qt::AlignCenter, label);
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
