/*
 * Ties the marker layer's state to Qt widgets above the map. When the layer asks for a rebuild,
 * relayout() reuses, creates or drops hit boxes and then masks the view down to those boxes and
 * the drag drawings. While a drag exists, one preview box replaces the others, and lift_ animates
 * both it and the ground dot. Resizing, showing and hiding the map reach the layer through an
 * event filter.
 */
#include "map/overlays/markers/ui/draggable_marker_layer_view.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>

#include "map/overlays/markers/core/marker_layer_layout.h"
#include "map/overlays/markers/ui/marker_hit_box.h"
#include "map/state/home_map_views.h"
#include "map/state/map_layer_registry.h"
#include "map/surface/raster_map_view.h"
#include "platform/core/async.h"
#include "platform/ui/cubic_curve.h"
#include "platform/ui/material_icons.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

constexpr double kGroundDotBox = 12;
constexpr double kStandInSize = 40;

QColor pinColourOf(const MapMarker& marker) {
  if (!marker.hue) return QColor::fromRgba(0xFFE53935u);
  // The added turn brings negative hues into range: -30 stays -30 after the inner fmod, then
  // becomes 330; 390 becomes 30.
  const double hue = std::fmod(std::fmod(*marker.hue, 360.0) + 360.0, 360.0);
  return QColor::fromHsvF(static_cast<float>(hue / 360.0), 0.85f, 0.9f);
}

}  // namespace

DraggableMarkerLayerView::DraggableMarkerLayerView(QWidget* map, HomeMapController& controller)
    : QWidget(map), lift_({.duration = 120ms, .curve = platform::ui::curves::easeOut}) {
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TranslucentBackground);
  locationImage_ = QImage(QStringLiteral(":/images/view_marker.png"));
  // The callbacks capture this view, so the layer must not outlive it.
  layer_ = std::make_unique<DraggableMarkerLayer>(
      MarkerLayerHost{
          .size = [this] { return common::PlanePoint{double(width()), double(height())}; },
          .fromGlobal =
              [this](common::PlanePoint global) {
                const QPointF local = mapFromGlobal(QPointF(global.x, global.y));
                return common::PlanePoint{local.x(), local.y()};
              },
          .toGlobal =
              [this](common::PlanePoint local) {
                const QPointF global = mapToGlobal(QPointF(local.x, local.y));
                return common::PlanePoint{global.x(), global.y()};
              },
          .rebuild = [this] { relayout(); },
      },
      controller);
  // A tick only updates the preview and repaints; the boxes are not laid out again.
  liftListener_ = lift_.addListener([this] {
    for (auto& [id, box] : boxes_) {
      if (box->isPreview()) box->setLift(lift_.value());
    }
    update();
  });
  if (map) {
    map->installEventFilter(this);
    setGeometry(map->rect());
  }
  raise();
  // Rebuilds requested while the layer was being constructed returned early, so the first real
  // layout happens here.
  relayout();
  show();
}

DraggableMarkerLayerView::~DraggableMarkerLayerView() {
  // Removed first, so that no animation tick can reach a deleted box.
  liftListener_.remove();
  // The boxes hold the layer; they go first.
  for (auto& [id, box] : boxes_) delete box;
  boxes_.clear();
  layer_.reset();
}

MarkerHitBox* DraggableMarkerLayerView::hitBox(const std::string& markerId) const {
  const auto found = boxes_.find(markerId);
  return found == boxes_.end() ? nullptr : found->second;
}

bool DraggableMarkerLayerView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget()) {
    switch (event->type()) {
      case QEvent::Resize:
        // The geometry changes before the refresh, so the layer's size callback already returns
        // the new size.
        setGeometry(parentWidget()->rect());
        raise();
        platform::runDetached(layer_->refreshScreenPositions());
        break;
      case QEvent::ChildAdded:
        // An engine view built later must stay below the layer.
        raise();
        break;
      case QEvent::Show:
        layer_->setActive(true);
        break;
      case QEvent::Hide:
        layer_->setActive(false);
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QImage DraggableMarkerLayerView::liftedImage(const MapMarker& marker) const {
  // A second bitmap that is set wins even when it cannot be decoded; the fallback is then the
  // drawn icon, not the first bitmap.
  const std::string& bytes = marker.secondBitmap ? *marker.secondBitmap : marker.bitmap;
  QImage image;
  if (!bytes.empty()) image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
  if (!image.isNull()) return image;
  const double ratio = devicePixelRatioF();
  // Rendered at device resolution: a ratio of 1.5 gives 60 by 60 pixels, while painting still uses
  // 40 by 40 logical units.
  QImage icon(int(std::lround(40 * ratio)), int(std::lround(40 * ratio)), QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  icon.setDevicePixelRatio(ratio);
  QPainter p(&icon);
  platform::ui::paintMaterialIcon(p, QRectF(0, 0, 40, 40), "place", pinColourOf(marker), 40);
  return icon;
}

void DraggableMarkerLayerView::relayout() {
  if (!layer_) return;  // the layer's first state arrives while it is being made
  const auto& drag = layer_->drag();
  std::map<std::string, MarkerHitBox*> kept;
  // Moves a box from boxes_ to kept, creating it if needed. Whatever remains in boxes_ afterwards
  // has no place in the new layout.
  const auto boxFor = [&](const std::string& id) {
    MarkerHitBox* box = nullptr;
    if (const auto found = boxes_.find(id); found != boxes_.end()) {
      box = found->second;
      boxes_.erase(found);
    } else {
      box = new MarkerHitBox(*layer_, id, this);
    }
    kept.emplace(id, box);
    return box;
  };
  if (!drag) {
    liftedSerial_.reset();
    const std::optional<std::string> zoomId =
        layer_->quickZoom() ? std::optional(layer_->quickZoom()->markerId) : std::nullopt;
    for (const HitBoxPlacement& placement :
         layoutHitBoxes(layer_->controller().items().markers(), layer_->screenPositions(), zoomId, layer_->cameraMoving())) {
      MarkerHitBox* box = boxFor(placement.markerId);
      box->configure(placement.rect, placement.circle, false);
      box->show();
    }
  } else {
    // If the drag began on the box with this id, the same widget becomes the preview and so goes
    // on receiving the pointer's moves.
    MarkerHitBox* box = boxFor(drag->marker.id);
    box->configure(hitBoxRect(drag->marker, drag->point), std::nullopt, true);
    // Relayout runs repeatedly during a drag; the serial limits decoding the image and starting
    // the lift to once per drag.
    if (liftedSerial_ != drag->serial) {
      liftedSerial_ = drag->serial;
      box->setPreviewImage(liftedImage(drag->marker), drag->marker.anchorY);
      lift_.forward();
    }
    // Later layouts of a dropped marker must not restart a descent that is already running or
    // finished.
    if (drag->dropped && lift_.status() != platform::ui::AnimationStatus::reverse &&
        lift_.status() != platform::ui::AnimationStatus::dismissed) {
      lift_.reverse();
    }
    box->setLift(lift_.value());
    box->show();
  }
  // Boxes of markers that went away; a box still held by the pointer keeps
  // its press until the release, so it is hidden rather than deleted then.
  for (auto& [id, box] : boxes_) box->deleteLater();
  boxes_ = std::move(kept);
  updateMask();
  update();
}

// The mask limits both input and painting, so the region must cover everything paintEvent() draws
// as well as the boxes.
void DraggableMarkerLayerView::updateMask() {
  QRegion region;
  for (const auto& [id, box] : boxes_) {
    // An empty mask means the box has none, so its whole rectangle counts.
    const QRegion own = box->mask().isEmpty() ? QRegion(box->rect()) : box->mask();
    region += own.translated(box->pos());
  }
  if (const auto& drag = layer_->drag()) {
    const QPointF p(drag->point.x, drag->point.y);
    // The square reaches 12 pixels each way from the point; the dot's shadow at full lift reaches
    // 7.5.
    region += QRectF(p.x() - kGroundDotBox, p.y() - kGroundDotBox, 2 * kGroundDotBox, 2 * kGroundDotBox).toAlignedRect();
    if (layer_->showsLocationStandIn()) {
      region += QRectF(p.x() - 20, p.y() - 38, kStandInSize, kStandInSize).toAlignedRect();
    }
  }
  const bool empty = region.isEmpty();
  setAttribute(Qt::WA_TransparentForMouseEvents, empty);
  if (empty) {
    // A widget with an empty mask would show whole; nothing is drawn then anyway.
    setMask(QRegion(0, 0, 1, 1));
  } else {
    setMask(region);
  }
}

void DraggableMarkerLayerView::paintEvent(QPaintEvent*) {
  const auto& drag = layer_->drag();
  if (!drag) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF at(drag->point.x, drag->point.y);
  if (layer_->showsLocationStandIn() && !locationImage_.isNull()) {
    p.drawImage(QRectF(at.x() - 20, at.y() - 38, kStandInSize, kStandInSize), locationImage_);
  }
  // The ground dot: wide while lifted, small once dropped.
  const double t = lift_.value();
  // The diameter runs from 6 at rest to 12 at full lift, the border from 1.5 to 2.
  const double diameter = 6 + 6 * t;
  const double border = 1.5 + 0.5 * t;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(0x40000000u));
  p.drawEllipse(at, diameter / 2 + 1.5, diameter / 2 + 1.5);
  p.setBrush(QColor::fromRgba(0x66000000u));
  p.setPen(QPen(Qt::white, border));
  // The pen straddles the outline, so the radius shrinks by half the border. At full lift the
  // radius is 5 and the stroke spans 4 to 6, keeping the outer diameter at 12.
  p.drawEllipse(at, diameter / 2 - border / 2, diameter / 2 - border / 2);
}

namespace {

// The markers' hit boxes, pin dots and drags over whichever engine the home
// page's map shows; the host owns the view.
[[maybe_unused]] const MapLayerRegistrar kRegistrar({
    .key = "marker_layer_view",
    .place = MapLayerPlace::layerHost,
    .order = kMarkerLayerViewOrder,
    .create = [](const MapLayerSetup& setup) -> std::unique_ptr<MapLayer> {
      // The view is a Qt child of setup.owner and is deleted with it. The returned MapLayer holds
      // no link to the view.
      new DraggableMarkerLayerView(setup.owner, setup.controller);
      return std::make_unique<MapLayer>();
    },
});

}  // namespace

}  // namespace orvane::map
