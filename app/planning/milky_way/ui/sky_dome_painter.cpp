/*
 * Paints a round chart of the sky for one instant and place, in layers from the back: the sky
 * disc, terrain, Milky Way, light-pollution glow, stars and the core marker with its readout, then
 * the rim and the compass letters. Terrain, Milky Way, glow, marker and letters go through one
 * projection from altitude and azimuth to a point, so they line up. The glow is first summed on a
 * small image, which a static cache keeps between paints, and then stretched over the dome.
 */
#include "planning/milky_way/ui/sky_dome_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "astronomy/engine/milky_way_rows.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/format/ephemeris_formats.h"
#include "common/settings/argb_color_qt.h"
#include "common/sky/sky_appearance.h"
#include "l10n/generated/cards_messages.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "planning/deep_sky/stars_at_epoch.h"
#include "planning/eclipse_planner/milky_way_band_painter.h"
#include "planning/milky_way/core/dome_figure_stars.h"
#include "planning/milky_way/core/dome_sky_positions.h"
#include "planning/milky_way/core/sky_dome_geometry.h"
#include "planning/milky_way/ui/sky_marker_label.h"
#include "planning/skyglow/skyglow_layer_state.h"
#include "platform/ui/theme.h"

namespace orvane::planning {
namespace {

constexpr QRgb kSkyCentre = 0xFF0A1124u;
constexpr QRgb kSkyRim = 0xFF05070Fu;
constexpr QRgb kTerrainFill = 0xFF39414Fu;
constexpr QRgb kTerrainLine = 0xFF9AA6BCu;
constexpr QRgb kFigureLine = 0xFFDDEFFFu;
constexpr int kBandOpacity = 220;
constexpr double kBandStep = 4;  // degrees of galactic latitude and longitude
constexpr double kReadoutWidth = 118;
constexpr double kGlowLayerScale = 4;  // canvas pixels per pixel of the glow layer

QPointF toQPoint(common::PlanePoint p) { return {p.x, p.y}; }
common::PlanePoint toPlane(QPointF p) { return {p.x(), p.y()}; }

// Callers test the result where a point may be missing; the terrain line and the compass letters
// dereference it at once, relying on a point for altitudes from 0 to 45.
std::optional<QPointF> projectOnDome(QPointF centre, double radius, double altitude, double azimuth) {
  const auto point = domePoint(toPlane(centre), radius, altitude, azimuth);
  if (!point) return std::nullopt;
  return toQPoint(*point);
}

// A disc blurred by a normal blur of `sigma`: a radial gradient whose alpha
// follows the blurred edge, 0.5 at the disc's radius.
void paintBlurredDisc(QPainter& painter, QPointF centre, double radius, double sigma, const QColor& colour) {
  // Stops run to three sigmas past the edge, where coverage is down to about 0.001. With radius 10
  // and sigma 2 the outer radius is 16 and the stops lie 2 apart: at 8 the coverage is 0.84, at 10
  // it is 0.5 and at 12 it is 0.16. `sigma` must be above zero, as it is divided by.
  const double outer = radius + 3 * sigma;
  QRadialGradient gradient(centre, outer);
  constexpr int kStops = 8;
  for (int i = 0; i <= kStops; ++i) {
    const double d = outer * i / kStops;
    const double coverage = 0.5 * std::erfc((d - radius) / (sigma * std::sqrt(2.0)));
    QColor c = colour;
    c.setAlphaF(static_cast<float>(colour.alphaF() * std::min(1.0, coverage)));
    gradient.setColorAt(static_cast<double>(i) / kStops, c);
  }
  painter.setBrush(gradient);
  painter.drawEllipse(centre, outer, outer);
}

QRectF glowArea(QPointF centre, double radius) {
  return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// The glow does not move with the instant: the last layer is kept for the
// same dome object, level and dome size, so that a dragged dome slider does
// not add the discs up again. UI thread only.
struct GlowLayerCache {
  // A weak pointer, so the cache does not keep an old dome alive; once that dome is gone it locks
  // to null and cannot match a new one, even one at the same address.
  std::weak_ptr<const SkyglowDome> dome;
  double level = -1;
  QPointF centre;
  double radius = 0;
  QImage layer;
};

const QImage& cachedGlowLayer(const std::shared_ptr<const SkyglowDome>& dome, double level, QPointF centre,
                              double radius) {
  static GlowLayerCache cache;
  // There is one entry, so two charts of different size painted in turn would each rebuild it.
  // `dome` must not be null, and the image behind the returned reference changes with the next
  // rebuild.
  if (cache.dome.lock() != dome || cache.level != level || cache.centre != centre || cache.radius != radius) {
    cache = {.dome = dome, .level = level, .centre = centre, .radius = radius,
             .layer = skyglowGlowLayer(centre, radius, *dome, level)};
  }
  return cache.layer;
}

// Leaves its own pen and brush on the painter; the steps after it in paint() set theirs before
// drawing.
void paintStars(QPainter& painter, QPointF centre, double radius, const base::DateTime& time, double latitude,
                double longitude) {
  const auto stars = starsAtEpoch(time);
  const auto segments = map::loadedSkySegments();
  if (!stars || !segments) return;
  const DomeFigureStars figures = domeFigureStars(
      *stars, *segments, HorizonStarFrame(time.millisecondsSinceEpoch(), latitude, longitude), toPlane(centre), radius);
  QColor line = QColor::fromRgba(kFigureLine);
  line.setAlphaF(0.45f);
  QPen pen(line, 0.9);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  for (const DomeFigureStars::Line& segment : figures.lines) painter.drawLine(toQPoint(segment.from), toQPoint(segment.to));
  painter.setPen(Qt::NoPen);
  for (const DomeFigureStars::Star& star : figures.stars) {
    painter.setBrush(common::toQColor(common::starColorFromBV(star.colourIndex)));
    painter.drawEllipse(toQPoint(star.at), star.radius, star.radius);
  }
}

}  // namespace

void paintTerrainHorizon(QPainter& painter, QPointF centre, double radius, const std::vector<double>& horizon) {
  if (!terrainRisesAboveHorizon(horizon)) return;
  const auto n = static_cast<double>(horizon.size());
  QPainterPath line;
  for (std::size_t i = 0; i < horizon.size(); ++i) {
    // Samples are spread evenly from azimuth 0: with 72 of them, index 18 is 90 degrees. A dip of
    // -2 counts as 0 and a peak of 60 as 45.
    const double elevation = std::clamp(horizon[i], 0.0, 45.0);
    const QPointF p = *projectOnDome(centre, radius, elevation, static_cast<double>(i) * 360 / n);
    if (i == 0) {
      line.moveTo(p);
    } else {
      line.lineTo(p);
    }
  }
  line.closeSubpath();
  // With the odd-even rule only the ring between the rim and the terrain line is filled: a point
  // there lies inside the circle alone, one nearer the centre inside both shapes, which cancels
  // out.
  QPainterPath terrain;
  terrain.addEllipse(centre, radius, radius);
  terrain.addPath(line);
  terrain.setFillRule(Qt::OddEvenFill);
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(kTerrainFill));
  painter.drawPath(terrain);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor::fromRgba(kTerrainLine), 1.4));
  painter.drawPath(line);
  painter.restore();
}

QImage skyglowGlowLayer(QPointF centre, double radius, const SkyglowDome& dome, double level) {
  const std::vector<SkyglowGlowDisc> discs = skyglowGlowDiscs(dome, level, radius);
  if (discs.empty()) return {};
  const double sigma = skyglowGlowBlurSigma(radius);
  // The discs are soft, so they are added up on a quarter-scale layer that is
  // then stretched over the dome: the same glow for a sixteenth of the pixels.
  const QRectF area = glowArea(centre, radius);
  // Rounded up so the far edge is not cut: a radius of 101 gives 202 / 4 = 50.5, hence 51 pixels.
  QImage layer(QSize(static_cast<int>(std::ceil(area.width() / kGlowLayerScale)),
                     static_cast<int>(std::ceil(area.height() / kGlowLayerScale))),
               QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  QPainter glow(&layer);
  glow.setPen(Qt::NoPen);
  glow.setCompositionMode(QPainter::CompositionMode_Plus);
  // Painter transforms apply to a point in reverse order, so the corner is subtracted first and
  // the rest divided by 4: a disc 80 right of and 40 below the corner lands at (20, 10).
  glow.scale(1 / kGlowLayerScale, 1 / kGlowLayerScale);
  glow.translate(-area.topLeft());
  for (const SkyglowGlowDisc& disc : discs) {
    const std::optional<QPointF> at = projectOnDome(centre, radius, disc.altitude, disc.azimuth);
    if (at) paintBlurredDisc(glow, *at, disc.radius, sigma, QColor::fromRgba(disc.colour));
  }
  return layer;
}

void paintSkyglowGlow(QPainter& painter, QPointF centre, double radius, const QImage& layer) {
  if (layer.isNull()) return;
  const QRectF area = glowArea(centre, radius);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setCompositionMode(QPainter::CompositionMode_Plus);
  // The target is four times the layer's own size, not the dome's square: 51 pixels become 204 for
  // a dome 202 wide, which keeps the discs at their true places.
  painter.drawImage(QRectF(area.topLeft(), QSizeF(layer.size()) * kGlowLayerScale), layer);
  painter.restore();
}

QRectF paintMwcReadout(QPainter& painter, const platform::ui::Theme& theme, QSizeF size, QPointF point,
                       const QString& text, const QColor& colour) {
  const QFont font = theme.font(0.72, 700);
  const QString shown = skyMarkerText(text, font, static_cast<int>(kReadoutWidth));
  const QRectF bounds = QFontMetricsF(font).boundingRect(QRectF(0, 0, kReadoutWidth, 1000), Qt::AlignLeft, shown);
  const common::PlanePoint origin =
      mwcReadoutOrigin(toPlane(point), bounds.width(), bounds.height(), size.width(), size.height());
  const QRectF textBox(origin.x, origin.y, bounds.width(), bounds.height());
  paintSkyMarkerFrame(painter, textBox.adjusted(-5, -2, 5, 2), colour, theme.colors());
  painter.save();
  painter.setFont(font);
  painter.setPen(theme.colors().text);
  painter.drawText(textBox, Qt::AlignLeft | Qt::AlignTop, shown);
  painter.restore();
  // The returned box leaves out the frame's margin of 5 at the sides and 2 above and below: for a
  // 60 by 12 text the frame is 70 by 16.
  return textBox;
}

void SkyDomePainter::paint(QPainter& painter, QSizeF size) const {
  const platform::ui::Theme& shownTheme = theme ? *theme : platform::ui::Theme::application();
  const auto& colors = shownTheme.colors();
  const QPointF c(size.width() / 2, size.height() / 2);
  const double radius = skyDomeChartRadius(size.width(), size.height());
  // Returns before the first save, so saves and restores stay paired when there is no room for a
  // chart.
  if (radius <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  QRadialGradient sky(c, radius);
  sky.setColorAt(0, QColor::fromRgba(kSkyCentre));
  sky.setColorAt(1, QColor::fromRgba(kSkyRim));
  painter.setPen(Qt::NoPen);
  painter.setBrush(sky);
  painter.drawEllipse(c, radius, radius);

  // This inner save limits the clip to the layers inside the disc; the restore after the marker
  // lifts it, since the letters lie 9 pixels outside the radius and would be cut off.
  painter.save();
  QPainterPath disc;
  disc.addEllipse(c, radius, radius);
  painter.setClipPath(disc);
  if (terrain && skyglowDome) paintTerrainHorizon(painter, c, radius, skyglowDome->horizonProfile);

  const std::int64_t ms = time.millisecondsSinceEpoch();
  const astro::AltAz core = astro::galacticCenterAltAz(ms, latitude, longitude);
  drawMilkyWayTexture(painter, {.time = platform::toSelectedTimeZone(time),
                              .opacity = kBandOpacity,
                              .project = [&](double altitude,
                                             double azimuth) { return projectOnDome(c, radius, altitude, azimuth); },
                              .latitudeStep = kBandStep,
                              .longitudeStep = kBandStep,
                              .latitude = latitude,
                              .longitude = longitude,
                              .coreAltitude = core.altitude,
                              .coreAzimuth = core.azimuth,
                              .largestTriangle = QSizeF(radius, radius),
                              .liftBelowHorizon = true});
  if (lightPollution && skyglowDome) {
    const double level = skyglowLevel(SkyglowLayerState::instance().brightness.value());
    paintSkyglowGlow(painter, c, radius, cachedGlowLayer(skyglowDome, level, c, radius));
  }
  if (showStars && map::loadedSkyStars()) paintStars(painter, c, radius, time, latitude, longitude);
  if (showCoreMarker) {
    if (const std::optional<QPointF> p = projectOnDome(c, radius, core.altitude, core.azimuth)) {
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(colors.statusGood, 1.6));
      painter.drawEllipse(*p, 5.0, 5.0);
      painter.setPen(Qt::NoPen);
      painter.setBrush(colors.statusGood);
      painter.drawEllipse(*p, 1.6, 1.6);
      // Without `cards` the marker is drawn with no text. The altitude is rounded to whole
      // degrees, halves away from zero: 23.5 reads 24.
      if (cards) {
        const auto direction = common::compassPointName(
            [this](const std::string& key) { return cards->message(key); }, core.azimuth);
        const std::string text =
            l10n::cards::Messages(*cards).mwSeekerMwcReadout(std::to_string(std::lround(core.altitude)), direction);
        paintMwcReadout(painter, shownTheme, size, *p, QString::fromStdString(text), colors.statusGood);
      }
    }
  }
  painter.restore();

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(platform::ui::withAlpha(colors.dimText, 0.5), 1.0));
  painter.drawEllipse(c, radius, radius);
  painter.setFont(shownTheme.font(0.85, 700));
  painter.setPen(colors.dimText);
  const QFontMetricsF metrics(painter.font());
  const char* letters[] = {"N", "E", "S", "W"};
  for (int i = 0; i < 4; ++i) {
    const double theta = 90.0 * i;
    // Altitude 0 at a radius 9 larger puts each letter just outside the rim; the index gives 0,
    // 90, 180 and 270 degrees for N, E, S and W.
    const QPointF at = *projectOnDome(c, radius + 9, 0, theta);
    const QString letter = QString::fromLatin1(letters[i]);
    const QRectF box = metrics.boundingRect(letter);
    painter.drawText(QRectF(at.x() - box.width() / 2, at.y() - box.height() / 2, box.width(), box.height()),
                     Qt::AlignCenter, letter);
  }
  painter.restore();
}

// The dome is compared by pointer, so a new object counts as a change even when its contents are
// equal.
bool SkyDomePainter::shouldRepaint(const SkyDomePainter& old) const {
  return time != old.time || latitude != old.latitude || longitude != old.longitude ||
         skyglowDome != old.skyglowDome || lightPollution != old.lightPollution || terrain != old.terrain ||
         showStars != old.showStars || showCoreMarker != old.showCoreMarker;
}

}  // namespace orvane::planning
