#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

#include "map/painters/core/horizon_dome_grid_geometry.h"

class QPainter;

namespace orvane::map {

// How the horizon grid looks over one kind of base map.
struct HorizonDomeGridStyle {
  QColor mainColour;
  std::optional<QColor> haloColour;
  double firstOpacity = 30.0 / 255;
  double secondOpacity = 210.0 / 255;
  double lineWidth = 1;
  QColor labelBackground;
  QColor labelText;
  friend bool operator==(const HorizonDomeGridStyle&, const HorizonDomeGridStyle&) = default;
};

// The grid of elevation circles, azimuth ticks and compass directions around
// the active pin, in the perspective of the map camera (degrees, logical pixels).
class HorizonDomeGridPainter {
 public:
  struct Fields {
    QPointF centre;
    double radius = 0;  // the horizon circle
    SkyProjection projection;
    double bearing = 0;
    double tilt = 0;
    QStringList directionLabels;  // north, northeast, ... northwest
    double textScaler = 1;
    HorizonDomeGridStyle style;
  };
  explicit HorizonDomeGridPainter(Fields fields) : f_(std::move(fields)) {}

  const Fields& fields() const { return f_; }
  void paint(QPainter& painter, QSizeF size) const;
  // Everything but the projection function is compared.
  bool shouldRepaint(const HorizonDomeGridPainter& previous) const;

 private:
  Fields f_;
};

}  // namespace orvane::map
