#include "planning/eclipse_planner/reminders/eclipse_row_drawings.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "planning/eclipse_catalogue/player/core/eclipse_player_geometry.h"

namespace orvane::planning {

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180;

}  // namespace

EclipseRowDrawings::EclipseRowDrawings(astro::EclipseFamily family, double latitude, double longitude)
    : family_(family), latitude_(latitude), longitude_(longitude) {}

const astro::SunMoonDiscState& EclipseRowDrawings::solarDiscsAt(std::int64_t instantMs) {
  auto found = solar_.find(instantMs);
  if (found == solar_.end()) {
    const base::ZonedDateTime time = base::ZonedDateTime::fromMillisecondsSinceEpoch(instantMs);
    found = solar_.emplace(instantMs, astro::sunMoonDiscs(time, astro::Observer{latitude_, longitude_, 0})).first;
  }
  return found->second;
}

const LunarRowFrame& EclipseRowDrawings::lunarFrameAt(std::int64_t instantMs) {
  auto found = lunar_.find(instantMs);
  if (found == lunar_.end()) {
    // The player's frame of the instant, so the row and the player agree.
    const LunarEclipseFrame f =
        lunarEclipseFrameAt(base::ZonedDateTime::fromMillisecondsSinceEpoch(instantMs), latitude_, longitude_);
    LunarRowFrame frame{{f.moonAzimuth, f.moonAltitude},
                        vivizShadowOnMoonOf(f.axisDistanceKm, f.umbraRadiusKm, f.penumbraRadiusKm, f.rotation,
                                            f.shadowAngle)};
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
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QPointF centre = box.center();
  const double radius = std::min(box.width(), box.height()) * 0.4;
  if (family_ == astro::EclipseFamily::solar) {
    const astro::SunMoonDiscState& discs = solarDiscsAt(instantMs);
    // The Moon's offset on the sky, in Sun radii, drawn at the box's scale.
    const double scale = discs.sunRadius > 0 ? radius / discs.sunRadius : 0;
    const double dAz = std::remainder(discs.moonAzimuth - discs.sunAzimuth, 360.0) *
                       std::cos(discs.sunAltitude * kDegrees);
    const double dAlt = discs.moonAltitude - discs.sunAltitude;
    painter.setBrush(QColor::fromRgb(0xFF, 0xC8, 0x3C));
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(QColor::fromRgb(0x1A, 0x1A, 0x22));
    // A faint rim keeps the Moon visible beside the Sun on a dark ground.
    painter.setPen(QPen(QColor::fromRgb(0x70, 0x74, 0x86), 0.8));
    const double moonRadius = discs.moonRadius * scale;
    painter.drawEllipse(centre + QPointF(dAz * scale, -dAlt * scale), moonRadius, moonRadius);
  } else {
    const LunarRowFrame& frame = lunarFrameAt(instantMs);
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    painter.fillPath(disc, QColor::fromRgb(0xD8, 0xD6, 0xCE));
    if (frame.shadow) {
      const VivizShadowOnMoon& shadow = *frame.shadow;
      const QPointF axis = centre + QPointF(std::sin(shadow.shadowAngle * kDegrees),
                                            -std::cos(shadow.shadowAngle * kDegrees)) *
                                        shadow.axisDistance * radius;
      painter.setClipPath(disc);
      painter.setBrush(QColor::fromRgba(0x66101010u));
      painter.drawEllipse(axis, shadow.penumbraRadius * radius, shadow.penumbraRadius * radius);
      painter.setBrush(QColor::fromRgba(0xD8501C10u));
      painter.drawEllipse(axis, shadow.umbraRadius * radius, shadow.umbraRadius * radius);
    }
  }
  painter.restore();
}

}  // namespace orvane::planning
