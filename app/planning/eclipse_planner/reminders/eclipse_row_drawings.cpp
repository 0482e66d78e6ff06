/*
 * Works out and paints the picture of the eclipsed body for a table row. Results are cached by
 * instant in a solar or a lunar map, and both bodyAt and paint read through them, so repainting a
 * row repeats no astronomy. paint takes the horizon test from bodyAt and hands the shared geometry
 * to the painter of the eclipse's family.
 */
#include "planning/eclipse_planner/reminders/eclipse_row_drawings.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "planning/eclipse_catalogue/player/core/eclipse_player_geometry.h"
#include "planning/eclipse_planner/moon_texture.h"

namespace orvane::planning {

// Family and place are fixed for the object's life, so cached entries cannot go stale; another
// place needs a new object.
EclipseRowDrawings::EclipseRowDrawings(astro::EclipseFamily family, double latitude, double longitude)
    : family_(family), latitude_(latitude), longitude_(longitude) {}

std::shared_ptr<const astro::SunMoonDiscState> EclipseRowDrawings::solarGeometryAt(std::int64_t instantMs) {
  auto found = solar_.find(instantMs);
  if (found == solar_.end()) {
    const base::ZonedDateTime time = base::ZonedDateTime::fromMillisecondsSinceEpoch(instantMs);
    found = solar_
                .emplace(instantMs, std::make_shared<const astro::SunMoonDiscState>(
                                        astro::sunMoonDiscs(time, astro::Observer{latitude_, longitude_, 0})))
                .first;
  }
  return found->second;
}

const astro::SunMoonDiscState& EclipseRowDrawings::solarDiscsAt(std::int64_t instantMs) {
  // The reference stays valid as long as this object, because the map holds the shared state and
  // its entries are not removed.
  return *solarGeometryAt(instantMs);
}

const LunarRowFrame& EclipseRowDrawings::lunarFrameAt(std::int64_t instantMs) {
  auto found = lunar_.find(instantMs);
  if (found == lunar_.end()) {
    // The player's frame of the instant, so the row and the player agree.
    const LunarEclipseFrame f =
        lunarEclipseFrameAt(base::ZonedDateTime::fromMillisecondsSinceEpoch(instantMs), latitude_, longitude_);
    LunarRowFrame frame{{f.moonAzimuth, f.moonAltitude},
                        vivizShadowOnMoonOf(f.axisDistanceKm, f.umbraRadiusKm, f.penumbraRadiusKm, f.rotation,
                                            f.shadowAngle),
                        std::make_shared<const LunarEclipseGeometry>(
                            LunarEclipseGeometry{f.axisDistanceKm, f.umbraRadiusKm, f.rotation, f.shadowAngle})};
    found = lunar_.emplace(instantMs, frame).first;
  }
  return found->second;
}

RowBodyDirection EclipseRowDrawings::bodyAt(std::int64_t instantMs) {
  if (family_ == astro::EclipseFamily::lunar) return lunarFrameAt(instantMs).moon;
  const astro::SunMoonDiscState& discs = solarDiscsAt(instantMs);
  return {discs.sunAzimuth, discs.sunAltitude};
}

void EclipseRowDrawings::paint(QPainter& painter, const QRectF& box, std::int64_t instantMs) {
  // A NaN altitude counts as up.
  const bool below = bodyAt(instantMs).altitude <= 0;
  painter.save();
  painter.translate(box.topLeft());
  if (family_ == astro::EclipseFamily::solar) {
    SolarEclipseDiscPainter{solarGeometryAt(instantMs), below}.paint(painter, box.size());
  } else {
    // The solar painter fits itself to the box, but the lunar one draws at a fixed side and has to
    // be scaled and centred. A 100 by 60 box gives a 60 px picture moved 20 px right and 0 down.
    const double scale = std::min(box.width(), box.height()) / kEclipseRowPictureSide;
    painter.translate((box.width() - kEclipseRowPictureSide * scale) / 2,
                      (box.height() - kEclipseRowPictureSide * scale) / 2);
    painter.scale(scale, scale);
    LunarEclipseIconPainter{lunarFrameAt(instantMs).geometry, below, moonTextureImage()}.paint(painter);
  }
  painter.restore();
}

}  // namespace orvane::planning
