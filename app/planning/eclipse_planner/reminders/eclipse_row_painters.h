#pragma once

#include <QImage>
#include <QSizeF>
#include <memory>
#include <optional>

#include "astronomy/engine/rise_set_search.h"

class QPainter;

namespace orvane::planning {

// The Earth's shadow at the Moon as the lunar row pictures draw it.
struct LunarEclipseGeometry {
  double umbraDistanceKm = 0;   // from the Moon's centre to the umbra's
  double umbraRadiusKm = 0;
  double rotationDeg = 0;       // how far the Moon picture is turned
  double positionAngleDeg = 0;  // of the umbra's centre: 0 up, 90 right
};

// The Sun with the Moon in front of it, offset by their difference in
// azimuth and altitude; the larger disc fills 84 % of the shorter side.
struct SolarEclipseDiscPainter {
  std::shared_ptr<const astro::SunMoonDiscState> geometry;
  bool belowHorizon = false;

  void paint(QPainter& painter, QSizeF size) const;
  // Another geometry object (not an equal one) or another flag.
  bool shouldRepaint(const SolarEclipseDiscPainter& old) const;
};

// The umbra over the Moon, clipped to its disc, with the Moon's outline; a
// dark veil over the disc while the Moon is down.
struct LunarEclipseShadePainter {
  std::shared_ptr<const LunarEclipseGeometry> geometry;
  bool belowHorizon = false;

  void paint(QPainter& painter, QSizeF size) const;
  bool shouldRepaint(const LunarEclipseShadePainter& old) const;
};

// The lunar row picture of the exposure cards, always in a 43.2 px box: the
// turned Moon picture (a grey disc without one) under the shade.
struct LunarEclipseIconPainter {
  std::shared_ptr<const LunarEclipseGeometry> geometry;
  bool belowHorizon = false;
  std::optional<QImage> moonPicture;

  void paint(QPainter& painter) const;
};

// The side of the lunar row picture's box.
inline constexpr double kEclipseRowPictureSide = 43.2;

}  // namespace orvane::planning
