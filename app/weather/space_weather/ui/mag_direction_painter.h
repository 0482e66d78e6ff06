#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <memory>
#include <optional>
#include <vector>

#include "weather/space_weather/core/mag_direction_geometry.h"

class QPainter;
class QWidget;

namespace orvane::weather {

// The field direction plot: longitude across, latitude up, the trail fading
// from the oldest point to the newest, a cross-hair and label at the cursor.
// The point list and the cursor are shared so that the repaint test compares
// them by identity.
struct MagDirectionPainter {
  double fontSize = 14;  // the body size after text scaling
  std::shared_ptr<const std::vector<DirectionPoint>> points{};
  std::shared_ptr<const DirectionPoint> cursor{};
  QColor colour = QColor::fromRgba(0xFF42A5F5u);
  double minLon = 0, maxLon = 0, minLat = 0, maxLat = 0;
  QColor borderColour{};
  QColor dimTextColour{};
  QColor textColour{};

  // The position of a point on a canvas of `size`; none without a plot area.
  std::optional<QPointF> positionOf(const DirectionPoint& point, QSizeF size) const;
  void paint(QPainter& painter, QSizeF size, const QWidget* context) const;
  bool needsRepaint(const MagDirectionPainter& previous) const;
};

}  // namespace orvane::weather
