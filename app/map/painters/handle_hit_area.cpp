#include "map/painters/handle_hit_area.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRegion>

#include "map/painters/core/placement_control_geometry.h"

namespace orvane::map {

HandleHitArea::HandleHitArea(QWidget* parent) : QWidget(parent) { updateMask(); }

void HandleHitArea::setHandles(common::PlanePoint anchor,
                               std::vector<std::pair<common::PlanePoint, common::PlanePoint>> segments,
                               common::PlanePoint shift) {
  anchor_ = anchor;
  segments_ = std::move(segments);
  shift_ = shift;
  updateMask();
}

bool HandleHitArea::acceptsPointer(QPointF position) const {
  return hitsModelHandles({position.x(), position.y()}, shift_, anchor_, segments_);
}

void HandleHitArea::updateMask() {
  // Qt routes a press to the widget whose mask holds it, so the mask is the
  // hit area: a disc around the anchor and a band around every line.
  QPainterPath reach;
  reach.addEllipse(QPointF(anchor_.x, anchor_.y), kHandleReach, kHandleReach);
  QPainterPathStroker stroker;
  stroker.setWidth(2 * kHandleReach);
  stroker.setCapStyle(Qt::RoundCap);
  for (const auto& [a, b] : segments_) {
    QPainterPath line(QPointF(a.x, a.y));
    line.lineTo(b.x, b.y);
    reach.addPath(stroker.createStroke(line));
  }
  QRegion region;
  for (const QPolygonF& polygon : reach.toFillPolygons()) {
    region += QRegion(polygon.toPolygon(), Qt::WindingFill);
  }
  setMask(region.translated(qRound(-shift_.x), qRound(-shift_.y)));
}

}  // namespace orvane::map
