#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace orvane::map {

// The needle of the home map's reset-north button: a red north half and a
// south half in the text colour at opacity 0.8.
struct MapCompassNeedlePainter {
  QColor colour;  // palette text

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const MapCompassNeedlePainter& old) const { return colour != old.colour; }
};

}  // namespace orvane::map
