#include "planning/sky_events/calendar/ui/sky_event_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <list>
#include <map>
#include <tuple>

namespace orvane::planning {

namespace {

constexpr std::size_t kCacheLimit = 128;

// Which drawing a record takes; records that look alike share it.
struct IconKey {
  SkyEventKind kind;
  int variant;
  bool mirrored;
  bool emphasised;  // supermoon, or a solar eclipse seen here
  int size;
  double ratio;
  QRgb colour;
  auto tie() const { return std::tie(kind, variant, mirrored, emphasised, size, ratio, colour); }
  bool operator<(const IconKey& other) const { return tie() < other.tie(); }
};

struct IconCache {
  std::list<IconKey> order;  // most recently used first
  std::map<IconKey, std::pair<QPixmap, std::list<IconKey>::iterator>> pictures;
};

IconCache& cache() {
  static IconCache instance;
  return instance;
}

// The lit part of a Moon disc: `litFromRight` lights the right half, and the
// terminator bulges by `bulge` (-1 new ... 0 half ... 1 full).
QPainterPath litPart(const QRectF& disc, bool litFromRight, double bulge) {
  const QPointF centre = disc.center();
  const double r = disc.width() / 2;
  QPainterPath path;
  const double side = litFromRight ? 1 : -1;
  path.moveTo(centre.x(), centre.y() - r);
  path.arcTo(disc, 90, -180 * side);
  // Back along the terminator, an ellipse of half-width |bulge| r.
  const double w = std::abs(bulge) * r;
  const QRectF terminator(centre.x() - w, centre.y() - r, 2 * w, 2 * r);
  const bool outward = bulge > 0;
  path.arcTo(terminator, -90, (outward ? -180 : 180) * side);
  path.closeSubpath();
  return path;
}

void drawMoon(QPainter& p, const QRectF& disc, const QColor& colour, bool litFromRight, double bulge) {
  QColor dark = colour;
  dark.setAlphaF(0.22);
  p.setPen(QPen(colour, std::max(1.0, disc.width() / 14)));
  p.setBrush(dark);
  p.drawEllipse(disc);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  if (bulge >= 1) {
    p.drawEllipse(disc);
  } else if (bulge > -1) {
    p.drawPath(litPart(disc, litFromRight, bulge));
  }
}

void paintIcon(QPainter& p, const IconKey& key) {
  const double s = key.size;
  const QColor colour = QColor::fromRgba(key.colour);
  const QRectF full(s * 0.1, s * 0.1, s * 0.8, s * 0.8);
  const double line = std::max(1.0, s / 12);
  // South of the equator the Moon is seen lit from the other side.
  const bool waxingRight = !key.mirrored;
  switch (key.kind) {
    case SkyEventKind::newMoon:
      drawMoon(p, full, colour, waxingRight, -1);
      break;
    case SkyEventKind::firstQuarter:
      drawMoon(p, full, colour, waxingRight, 0);
      break;
    case SkyEventKind::fullMoon:
      drawMoon(p, full, colour, waxingRight, 1);
      if (key.emphasised) {
        p.setPen(QPen(colour, line));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(full.adjusted(-s * 0.08, -s * 0.08, s * 0.08, s * 0.08));
      }
      break;
    case SkyEventKind::lastQuarter:
      drawMoon(p, full, colour, !waxingRight, 0);
      break;
    case SkyEventKind::solarEclipse: {
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawEllipse(full);
      QColor cover(20, 22, 30);
      p.setBrush(cover);
      p.drawEllipse(full.translated(s * 0.18, -s * 0.06).adjusted(s * 0.03, s * 0.03, -s * 0.03, -s * 0.03));
      if (key.emphasised) {
        p.setPen(QPen(colour, line));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(full.adjusted(-s * 0.08, -s * 0.08, s * 0.08, s * 0.08));
      }
      break;
    }
    case SkyEventKind::lunarEclipse: {
      p.setPen(QPen(colour, line));
      p.setBrush(QColor(150, 50, 40));
      p.drawEllipse(full);
      QColor shade = colour;
      shade.setAlphaF(0.8);
      p.setPen(Qt::NoPen);
      p.setBrush(shade);
      QPainterPath rim;
      rim.addEllipse(full);
      QPainterPath shadow;
      shadow.addEllipse(full.translated(-s * 0.28, s * 0.05));
      p.drawPath(rim.subtracted(shadow));
      break;
    }
    case SkyEventKind::equinoxSolstice: {
      // The Sun over the horizon: high at the solstices, on it at the equinoxes.
      const bool solstice = key.variant % 2 == 1;
      const double horizon = s * 0.78;
      const double r = s * 0.2;
      const QPointF sun(s / 2, solstice ? s * 0.38 : horizon - r * 0.2);
      p.setPen(QPen(colour, line, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(s * 0.08, horizon), QPointF(s * 0.92, horizon));
      p.setBrush(colour);
      p.setClipRect(QRectF(0, 0, s, horizon));
      p.drawEllipse(sun, r, r);
      for (int ray = 0; ray < 8; ++ray) {
        const double a = ray * M_PI / 4;
        p.drawLine(sun + QPointF(std::cos(a), std::sin(a)) * r * 1.45, sun + QPointF(std::cos(a), std::sin(a)) * r * 1.9);
      }
      p.setClipping(false);
      break;
    }
    case SkyEventKind::perigee:
    case SkyEventKind::apogee: {
      const bool near = key.kind == SkyEventKind::perigee;
      p.setPen(Qt::NoPen);
      QColor earth = colour;
      earth.setAlphaF(0.45);
      p.setBrush(earth);
      p.drawEllipse(QPointF(s * 0.3, s * 0.5), s * 0.2, s * 0.2);
      p.setBrush(colour);
      const double moonR = near ? s * 0.14 : s * 0.09;
      p.drawEllipse(QPointF(near ? s * 0.66 : s * 0.84, s * 0.5), moonR, moonR);
      break;
    }
    case SkyEventKind::opposition:
    case SkyEventKind::greatestElongation:
    case SkyEventKind::planetPerihelion:
    case SkyEventKind::planetAphelion:
    case SkyEventKind::planetTransit: {
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawEllipse(QPointF(s / 2, s / 2), s * 0.22, s * 0.22);
      p.setPen(QPen(colour, line));
      p.setBrush(Qt::NoBrush);
      p.save();
      p.translate(s / 2, s / 2);
      p.rotate(-20);
      p.drawEllipse(QPointF(0, 0), s * 0.42, s * 0.13);
      p.restore();
      break;
    }
    case SkyEventKind::conjunction:
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawEllipse(QPointF(s * 0.36, s * 0.58), s * 0.2, s * 0.2);
      p.drawEllipse(QPointF(s * 0.7, s * 0.32), s * 0.12, s * 0.12);
      break;
    case SkyEventKind::meteorShower: {
      p.setPen(QPen(colour, line * 1.2, Qt::SolidLine, Qt::RoundCap));
      for (int streak = 0; streak < 3; ++streak) {
        const double o = streak * s * 0.2;
        p.drawLine(QPointF(s * 0.15 + o, s * 0.2 + o * 0.3), QPointF(s * 0.45 + o, s * 0.6 + o * 0.3));
      }
      break;
    }
    case SkyEventKind::galaxyEye:
    case SkyEventKind::galaxyEyeWinter: {
      QColor band = colour;
      band.setAlphaF(key.kind == SkyEventKind::galaxyEye ? 0.9 : 0.6);
      p.setPen(QPen(band, s * 0.16, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(s * 0.12, s * 0.3, s * 0.76, s * 0.9), 20 * 16, 140 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(colour.lighter(130));
      p.drawEllipse(QPointF(s / 2, s * 0.7), s * 0.1, s * 0.1);
      break;
    }
    case SkyEventKind::eyebrowMoonrise:
    case SkyEventKind::eyebrowMoonset:
    case SkyEventKind::hornMoon:
    case SkyEventKind::hilal:
    case SkyEventKind::ummAlQura: {
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      QPainterPath disc;
      disc.addEllipse(full);
      QPainterPath bite;
      const bool horned = key.kind == SkyEventKind::hornMoon;
      bite.addEllipse(full.translated(horned ? 0 : s * 0.2, horned ? -s * 0.2 : -s * 0.05));
      p.drawPath(disc.subtracted(bite));
      if (key.kind == SkyEventKind::eyebrowMoonrise || key.kind == SkyEventKind::eyebrowMoonset) {
        p.setPen(QPen(colour, line));
        p.drawLine(QPointF(s * 0.05, s * 0.92), QPointF(s * 0.95, s * 0.92));
      }
      break;
    }
    case SkyEventKind::beltOfVenusMoonrise:
    case SkyEventKind::beltOfVenusMoonset: {
      QLinearGradient belt(0, s * 0.3, 0, s * 0.9);
      belt.setColorAt(0, QColor(232, 160, 190, 200));
      belt.setColorAt(1, QColor(70, 80, 130, 200));
      p.setPen(Qt::NoPen);
      p.setBrush(belt);
      p.drawRoundedRect(QRectF(s * 0.05, s * 0.35, s * 0.9, s * 0.5), s * 0.1, s * 0.1);
      p.setBrush(colour);
      p.drawEllipse(QPointF(s / 2, s * 0.45), s * 0.16, s * 0.16);
      break;
    }
    case SkyEventKind::sunMoonSameTrack: {
      p.setPen(QPen(colour, line, Qt::DashLine));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(s * 0.08, s * 0.25, s * 0.84, s * 1.1), 15 * 16, 150 * 16);
      p.setPen(Qt::NoPen);
      p.setBrush(colour);
      p.drawEllipse(QPointF(s * 0.3, s * 0.42), s * 0.13, s * 0.13);
      QColor moon = colour;
      moon.setAlphaF(0.6);
      p.setBrush(moon);
      p.drawEllipse(QPointF(s * 0.7, s * 0.42), s * 0.11, s * 0.11);
      break;
    }
  }
}

}  // namespace

QColor skyEventColour(SkyEventKind kind) {
  return QColor::fromRgb(skyEventCategoryColour(skyEventCategoryOf(kind)));
}

QPixmap skyEventIcon(const SkyEventRecord& record, int size, double latitude, double devicePixelRatio) {
  const bool quarter = record.kind == SkyEventKind::firstQuarter || record.kind == SkyEventKind::lastQuarter;
  const bool emphasised = (record.kind == SkyEventKind::fullMoon && record.supermoon) ||
                          (record.kind == SkyEventKind::solarEclipse && record.visibleHere);
  const IconKey key{record.kind,
                    record.kind == SkyEventKind::equinoxSolstice ? record.variant : 0,
                    quarter && latitude < 0,
                    emphasised,
                    std::max(1, size),
                    devicePixelRatio,
                    skyEventColour(record.kind).rgba()};
  IconCache& icons = cache();
  if (const auto found = icons.pictures.find(key); found != icons.pictures.end()) {
    icons.order.splice(icons.order.begin(), icons.order, found->second.second);
    return found->second.first;
  }
  QPixmap picture(QSize(key.size, key.size) * devicePixelRatio);
  picture.setDevicePixelRatio(devicePixelRatio);
  picture.fill(Qt::transparent);
  {
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paintIcon(painter, key);
  }
  if (icons.pictures.size() >= kCacheLimit) {
    icons.pictures.erase(icons.order.back());
    icons.order.pop_back();
  }
  icons.order.push_front(key);
  icons.pictures.emplace(key, std::pair{picture, icons.order.begin()});
  return picture;
}

int skyEventIconCacheSize() { return static_cast<int>(cache().pictures.size()); }

}  // namespace orvane::planning
