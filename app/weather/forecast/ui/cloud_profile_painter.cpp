/*
 * Paints a chart of cloud over distance and altitude, with terrain, horizon curves, sunlight and
 * the user's selection. The layout converts between pixels and chart values for every step, and
 * later steps paint over earlier ones. Two states share this code: with a subject in the data the
 * plot is clipped and a sight line is added, while without one a selected base height switches on
 * the sunlight drawing. Painting the cells also refills the list of hit rectangles, so that list
 * matches the latest paint. The free functions at the top place text, icons, dashes and arrows in
 * pixel coordinates.
 */
#include "weather/forecast/ui/cloud_profile_painter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/format/ephemeris_formats.h"
#include "common/format/length_formatters.h"
#include "common/format/small_values.h"
#include "common/geo/geodesy.h"
#include "common/settings/theme_platform.h"
#include "platform/ui/material_icons.h"

namespace orvane::weather {

namespace {

constexpr double kSphereRadius = common::geo::kSphereRadiusMetres;
const QColor kAxisGrey(128, 128, 128);
const QColor kLightGrey(211, 211, 211);
const QColor kMarkerYellow(255, 235, 59);
const QColor kAmber(255, 179, 0);
const QColor kLitOrange(255, 138, 51);
const QColor kHorizonBlue(111, 168, 220);
const QColor kFurthestPurple(156, 107, 209);
const QColor kMoonColour(198, 216, 255);
const QColor kCoreColour(217, 184, 255);
const QColor kTerrainOutline(107, 91, 74);

// The clamp keeps the opacity within the 0 to 1 that setAlphaF accepts.
QColor alpha(QColor c, double a) {
  c.setAlphaF(static_cast<float>(std::clamp(a, 0.0, 1.0)));
  return c;
}

// Drawing and measuring both get their font here, so measured widths match the drawn text as long
// as size and weight agree. The size is rounded to a whole pixel and never falls below 1.
QFont labelFont(double size, int weight = 400) {
  QFont font;
  font.setFamily(QString::fromStdString(common::appFontFamily().value_or("Nunito")));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  font.setWeight(static_cast<QFont::Weight>(weight));
  return font;
}

// The curve's points less those within half a pixel of the last one kept
// (the end always kept): the same line at a fraction of the stroking.
std::vector<QPointF> thinnedPoints(const std::vector<SectionPoint>& points) {
  std::vector<QPointF> out;
  out.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const QPointF p(points[i].first, points[i].second);
    // A non-finite point is dropped, even at the end, and its neighbours are then joined directly.
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) continue;
    const bool last = i + 1 == points.size();
    // Distance is measured from the last point kept, not from the previous input, so small steps
    // add up: at equal height, x values 0, 0.3 and 0.6 keep 0 and 0.6. Both axes must be within
    // the limit, so a steep stretch is not thinned away.
    if (!out.empty() && !last && std::abs(p.x() - out.back().x()) < 0.5 && std::abs(p.y() - out.back().y()) < 0.5)
      continue;
    out.push_back(p);
  }
  return out;
}

// Converts one for one, with neither the thinning nor the finite check of thinnedPoints.
std::vector<QPointF> toPoints(const std::vector<SectionPoint>& points) {
  std::vector<QPointF> out;
  out.reserve(points.size());
  for (const auto& [x, y] : points) out.emplace_back(x, y);
  return out;
}

QPen strokePen(QColor colour, double width) {
  QPen pen(colour, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

}  // namespace

// The alignment says which part of the text sits at point.x. point.y is the top of the text, or
// its middle when centreVertically is set.
void drawChartLabel(QPainter& painter, const QString& text, QPointF point, LabelAlignment alignment, QColor colour,
                    double size, std::optional<double> clampWidth, bool shadow, bool centreVertically) {
  const QFont font = labelFont(size);
  const QFontMetricsF metrics(font);
  const double width = metrics.horizontalAdvance(text);
  double x = point.x();
  if (alignment == LabelAlignment::centre) x -= width / 2;
  if (alignment == LabelAlignment::right) x -= width;
  // Clamps only text that fits with 2 px to spare on both sides; this also keeps the bounds of
  // std::clamp in order. A centred 100 px label at x = 10 would start at -40 and is moved to 2.
  // Wider text keeps its aligned position.
  if (clampWidth && width <= *clampWidth - 4) x = std::clamp(x, 2.0, *clampWidth - width - 2);
  double y = point.y();
  if (centreVertically) y -= metrics.height() / 2;
  const QPointF baseline(x, y + metrics.ascent());
  painter.save();
  painter.setFont(font);
  if (shadow) {
    // A soft dark halo in place of a blurred shadow of radius 6: the text
    // itself drawn around the label in two rings, from the glyph cache
    // (stroking the glyph outlines costs more than the rest of the chart).
    constexpr double kRing[] = {1.5, 3};
    constexpr int kAlpha[] = {90, 40};
    for (int r = 0; r < 2; ++r) {
      painter.setPen(QColor(0, 0, 0, kAlpha[r]));
      // Eight copies, 45 degrees apart, surround the label in each ring; the outer ring is
      // fainter, so the halo fades outwards.
      for (int k = 0; k < 8; ++k) {
        const double angle = k * std::numbers::pi / 4;
        painter.drawText(baseline + QPointF(kRing[r] * std::cos(angle), kRing[r] * std::sin(angle)), text);
      }
    }
  }
  // The label itself comes after the halo, or the dark copies would cover it.
  painter.setPen(colour);
  painter.drawText(baseline, text);
  painter.restore();
}

// The point is the bottom centre of the glyph: half the width is taken off x, and the baseline is
// raised by the descent. A pin therefore stands on its point instead of being centred over it.
void drawIconGlyph(QPainter& painter, std::string_view icon, QPointF point, QColor colour, double size) {
  const QFont font = platform::ui::materialIconFont(size);
  const QString glyph = platform::ui::materialIcon(icon);
  const QFontMetricsF metrics(font);
  painter.save();
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(QPointF(point.x() - metrics.horizontalAdvance(glyph) / 2, point.y() - metrics.descent()), glyph);
  painter.restore();
}

// An empty list gives an empty path, and a single point gives a bare move that draws nothing.
QPainterPath polylinePath(const std::vector<QPointF>& points) {
  QPainterPath path;
  if (points.empty()) return path;
  path.moveTo(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  return path;
}

// Cuts a path into separate 12 px strokes with 6 px gaps, to be drawn with a solid pen. Curves are
// flattened to straight segments first, and each contour starts again with a full dash.
QPainterPath dashedPath(const QPainterPath& path) {
  constexpr double kDash = 12;
  constexpr double kPeriod = 18;
  QPainterPath out;
  for (const QPolygonF& contour : path.toSubpathPolygons()) {
    double along = 0;  // length walked on this contour
    for (int i = 1; i < contour.size(); ++i) {
      const QPointF a = contour[i - 1];
      const QPointF b = contour[i];
      const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
      if (length <= 0) continue;
      double at = 0;
      while (at < length) {
        // The phase comes from the length walked so far, which carries the pattern across corners.
        // A 40 px segment gets dashes at 0-12, 18-30 and 36-40; the next one starts at phase 4 and
        // draws the remaining 8 px.
        const double phase = std::fmod(along + at, kPeriod);
        // What is left of the current dash or gap; the segment's end may cut it short.
        const double runEnd = phase < kDash ? kDash - phase : kPeriod - phase;
        const double end = std::min(length, at + runEnd);
        if (phase < kDash) {
          out.moveTo(a + (b - a) * (at / length));
          out.lineTo(a + (b - a) * (end / length));
        }
        at = end;
      }
      along += length;
    }
  }
  return out;
}

// The triangle is s long and s wide with its point exactly at the tip, and the body lies behind
// it. An up arrow of size 10 at (0, 0) has its base from (-5, 10) to (5, 10), since y grows
// downwards.
void drawArrowHead(QPainter& painter, QPointF tip, ArrowDirection direction, double s) {
  QPolygonF triangle;
  const double x = tip.x();
  const double y = tip.y();
  switch (direction) {
    case ArrowDirection::up:
      triangle << tip << QPointF(x - s / 2, y + s) << QPointF(x + s / 2, y + s);
      break;
    case ArrowDirection::down:
      triangle << tip << QPointF(x - s / 2, y - s) << QPointF(x + s / 2, y - s);
      break;
    case ArrowDirection::left:
      triangle << tip << QPointF(x + s, y - s / 2) << QPointF(x + s, y + s / 2);
      break;
    case ArrowDirection::right:
      triangle << tip << QPointF(x - s, y - s / 2) << QPointF(x - s, y + s / 2);
      break;
  }
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(kMarkerYellow);
  painter.drawPolygon(triangle);
  painter.restore();
}

// Uses the regular weight, as drawChartLabel does, so a caller can decide where a label fits
// before drawing it.
double measureLabelWidth(const QString& text, double fontSize) {
  return QFontMetricsF(labelFont(fontSize)).horizontalAdvance(text);
}

// Draws a smooth curve through all the points. The tangent at an inner point is half the step
// between its two neighbours; at the ends it is half of the only adjoining segment. With fewer
// than two points there is no tangent, so polylinePath takes over.
QPainterPath smoothPolylinePath(const std::vector<QPointF>& p) {
  if (p.size() < 2) return polylinePath(p);
  const std::size_t n = p.size() - 1;
  const auto tangent = [&](std::size_t j) {
    if (j == 0) return (p[1] - p[0]) / 2;
    if (j == n) return (p[n] - p[n - 1]) / 2;
    return (p[j + 1] - p[j - 1]) / 2;
  };
  QPainterPath path;
  path.moveTo(p[0]);
  // A third of the tangent on either side gives the Bézier control points. For (0,0), (6,0),
  // (12,6) the middle tangent is (6,3), so the first piece has controls (1,0) and (4,-1). Sharing
  // that tangent between both pieces avoids a kink.
  for (std::size_t j = 0; j < n; ++j) path.cubicTo(p[j] + tangent(j) / 3, p[j + 1] - tangent(j + 1) / 3, p[j + 1]);
  return path;
}

QString CloudProfilePainter::text(std::string_view key) const {
  return QString::fromStdString(messages->message(key));
}

// The altitude of the selected base line, or nothing when no line is selected or the data has a
// subject. This one test turns off the sunbeams and the sunlit overlay together, and
// paintCloudCells passes the result on to the cell computation.
std::optional<double> CloudProfilePainter::bandTop() const {
  if (data->subject || !selectedY) return std::nullopt;
  return layout.altitudeAtY(*selectedY);
}

// The direction the chart looks in: the subject's azimuth if there is one, else the bearing of the
// data.
double CloudProfilePainter::drawnAzimuth() const { return data->subjectAzimuth.value_or(data->bearing); }

// The data is compared by pointer, so changed contents must arrive as a new object. Of the layout
// only the distance range counts; a change to the remaining layout fields, accent, fontSize or
// hintHidden does not ask for a repaint here.
bool CloudProfilePainter::shouldRepaint(const CloudProfilePainter& previous) const {
  return data.get() != previous.data.get() || sunAltitude != previous.sunAltitude ||
         timeLabel != previous.timeLabel || selectedY != previous.selectedY || selectedX != previous.selectedX ||
         coverText != previous.coverText || touchPoint != previous.touchPoint ||
         layout.minDistanceKm != previous.layout.minDistanceKm ||
         layout.maxDistanceKm != previous.layout.maxDistanceKm;
}

void CloudProfilePainter::paintCloudProfile(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRectF(QPointF(0, 0), size), Qt::black);
  // The steps below dereference data without a check of their own, so this test has to come first.
  if (!data || data->columnProfiles.empty()) {
    // Nothing is drawn, so no cell can be hit.
    if (hitCells) hitCells->clear();
    painter.restore();
    return;
  }
  paintChartAxes(painter);
  paintAltitudeLabels(painter);
  paintDistanceLabels(painter);
  // With a subject, the steps up to the terrain are confined to the plot area. Axes and labels are
  // painted before the clip, and the markers after it is lifted, because they reach into the
  // margins.
  const bool clipped = data->subject.has_value();
  if (clipped) {
    painter.save();
    painter.setClipRect(QRectF(QPointF(layout.pad, layout.pad),
                               QPointF(layout.width - layout.pad, layout.groundY())));
  }
  paintSunbeamRays(painter);
  paintCloudCells(painter);
  paintCoverTooltip(painter);
  paintFurthestClearCurve(painter);
  paintHorizonCurve(painter);
  paintSunlitOverlay(painter);
  paintTerrainProfile(painter);
  if (clipped) painter.restore();
  // Markers come after the terrain so that it cannot hide them.
  paintSelectionMarkers(painter);
  paintPlaceMarker(painter);
  paintCameraMarker(painter);
  if (data->subject) paintSightLine(painter);
  painter.restore();
}

void CloudProfilePainter::paintChartAxes(QPainter& painter) const {
  const CloudProfileLayout& g = layout;
  painter.setPen(QPen(kAxisGrey, 1.5));
  // The altitude axis stands at the near end of the distance range, whichever side of the canvas
  // that is.
  const double x0 = g.distanceToX(g.minDistanceKm);
  painter.drawLine(QPointF(x0, g.altitudeToY(0)), QPointF(x0, g.altitudeToY(CloudProfileLayout::kMaxHeight)));
  painter.drawLine(QPointF(x0, g.altitudeToY(0)), QPointF(g.distanceToX(g.maxDistanceKm), g.altitudeToY(0)));
}

void CloudProfilePainter::paintAltitudeLabels(QPainter& painter) const {
  const CloudProfileLayout& g = layout;
  const bool us = common::usesImperialUnits();
  const double axis = g.distanceToX(g.minDistanceKm);
  for (const double h : altitudeTickValues(us)) {
    const double y = g.altitudeToY(h);
    painter.setPen(QPen(kAxisGrey, 1));
    // The tick and its label lie on opposite sides of the axis, and both swap sides when distances
    // run to the left.
    painter.drawLine(QPointF(axis, y), QPointF(g.distanceRunsLeft ? axis + 12 : axis - 12, y));
    drawChartLabel(painter, QString::fromStdString(altitudeTickLabel(h, us)),
                   QPointF(g.distanceRunsLeft ? axis - 8 : axis + 8, y),
                   g.distanceRunsLeft ? LabelAlignment::right : LabelAlignment::left, kLightGrey, fontSize, std::nullopt,
                   true, true);
  }
}

void CloudProfilePainter::paintDistanceLabels(QPainter& painter) const {
  const CloudProfileLayout& g = layout;
  const auto compass = [this](double azimuth) {
    return common::compassPointName([this](const std::string& key) { return messages->message(key); }, azimuth);
  };
  const auto ticks = distanceTicks(compass, drawnAzimuth(), g.maxDistanceKm, g.minDistanceKm,
                                   common::usesImperialUnits());
  for (const DistanceTick& tick : ticks) {
    LabelAlignment alignment = LabelAlignment::centre;
    if (tick.isFarEnd || tick.isNearEnd) {
      // End labels must run inwards. The far end is on the left exactly when distances run left,
      // so equal flags mean left alignment; for the near end the comparison turns round by itself.
      alignment = tick.isFarEnd == g.distanceRunsLeft ? LabelAlignment::left : LabelAlignment::right;
    }
    drawChartLabel(painter, QString::fromStdString(tick.label),
                   QPointF(g.distanceToX(tick.valueKm), g.altitudeToY(0) + g.pad / 2), alignment,
                   tick.valueKm == 0 ? accent : kLightGrey, fontSize, g.width, true, true);
  }
}

void CloudProfilePainter::paintSunbeamRays(QPainter& painter) const {
  const auto band = bandTop();
  if (!band) return;
  painter.save();
  painter.setPen(QPen(alpha(kAmber, 0.627), 2.5));
  painter.setBrush(Qt::NoBrush);
  for (const auto& ray : sunRayLines(layout, sunAltitude, *band)) {
    // The dashes are part of the path, so the pen itself stays solid.
    painter.drawPath(dashedPath(polylinePath(toPoints(ray))));
  }
  painter.restore();
}

void CloudProfilePainter::paintCloudCells(QPainter& painter) const {
  // Emptied on every paint and refilled in drawing order, so old rectangles never outlive the
  // cells they belonged to.
  if (hitCells) hitCells->clear();
  painter.save();
  // Neighbouring cells meet without a blended seam.
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const ProfileCloudCell& cell : profileCloudCells(*data, layout, sunAltitude, bandTop())) {
    const QRectF rect(QPointF(cell.left, cell.top), QPointF(cell.right, cell.bottom));
    // Hidden cells keep 35% of their opacity and get an orange outline instead: an alpha of 200
    // becomes 200 / 255 * 0.35, about 0.27.
    const double a = cell.alpha / 255.0 * (cell.hidden ? 0.35 : 1.0);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect, alpha(cell.lit ? kLitOrange : QColor(Qt::white), a));
    if (cell.hidden) {
      painter.setPen(QPen(alpha(kLitOrange, 0.55), 1));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(rect);
    }
    // Hidden cells are recorded too, so they answer to a touch like the others. The cover is
    // rounded to a whole number.
    if (hitCells) hitCells->push_back({rect, static_cast<int>(std::lround(cell.cover))});
  }
  if (touchPoint) {
    // Switched back on for the round touch dot, which would look jagged without it.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    painter.drawEllipse(*touchPoint, 5, 5);
  }
  painter.restore();
}

void CloudProfilePainter::paintCoverTooltip(QPainter& painter) const {
  // Both values are needed: the text to show and the point to show it at.
  if (!coverText || !touchPoint) return;
  const QString label = text("weather_cp_cloud") + ": " + *coverText + "%";
  const QPointF p = *touchPoint;
  // The label goes 60 px above the touch, where a finger does not cover it, or 60 px below when
  // there is no room: a touch at y = 200 gives 140, one at 40 gives 100.
  const QPointF anchor(p.x(), p.y() > 60 ? p.y() - 60 : p.y() + 60);
  const QFont font = labelFont(fontSize, 700);
  const QFontMetricsF metrics(font);
  const double tw = metrics.horizontalAdvance(label);
  const double th = metrics.height();
  // The max keeps the upper bound at 2 or more, so std::clamp has ordered bounds even when the
  // label is larger than the canvas.
  const double left = std::clamp(anchor.x() - tw / 2, 2.0, std::max(layout.width - tw - 8, 2.0));
  const double top = std::clamp(anchor.y(), 2.0, std::max(layout.height - th - 6, 2.0));
  painter.save();
  painter.setPen(QPen(alpha(kMarkerYellow, 0.6), 0.8));
  painter.setBrush(alpha(Qt::black, 0.85));
  painter.drawRoundedRect(QRectF(left - 4, top - 2, tw + 8, th + 4), 5, 5);
  painter.setFont(font);
  painter.setPen(kMarkerYellow);
  painter.drawText(QPointF(left, top + metrics.ascent()), label);
  painter.restore();
}

// Puts the name of a curve at the top of the plot, on the near side of its anchor. The offset of a
// third of the pad and the alignment both follow the direction in which distances run, so the text
// ends up beside the anchor either way.
void CloudProfilePainter::paintCurveLabel(QPainter& painter, const QString& label, double anchorKm,
                                               QColor colour) const {
  const CloudProfileLayout& g = layout;
  const double x = g.distanceToX(anchorKm) + (g.distanceRunsLeft ? g.pad / 3 : -g.pad / 3);
  drawChartLabel(painter, label, QPointF(x, g.altitudeToY(CloudProfileLayout::kMaxHeight) + 0.4 * fontSize),
                 g.distanceRunsLeft ? LabelAlignment::left : LabelAlignment::right, colour, fontSize, std::nullopt, true);
}

void CloudProfilePainter::paintFurthestClearCurve(QPainter& painter) const {
  painter.save();
  painter.setPen(QPen(kFurthestPurple, 2.5));
  painter.setBrush(Qt::NoBrush);
  // Thinning the points first cuts the cost of stroking the curve.
  painter.drawPath(polylinePath(thinnedPoints(furthestClearCurve(layout, data->observerElevation))));
  painter.restore();
  // The anchor depends on the plot's maximum height alone, not on the observer's elevation, and is
  // three times the one paintHorizonCurve uses. The division by 1000 turns metres into kilometres.
  paintCurveLabel(painter, text("weather_cp_furthest"), 3 * horizonDistance(CloudProfileLayout::kMaxHeight) / 1000,
                  kFurthestPurple);
}

void CloudProfilePainter::paintHorizonCurve(QPainter& painter) const {
  painter.save();
  painter.setPen(QPen(kHorizonBlue, 2.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(polylinePath(thinnedPoints(horizonCurve(layout, data->observerElevation))));
  painter.restore();
  paintCurveLabel(painter, text("weather_cp_horizon"), horizonDistance(CloudProfileLayout::kMaxHeight) / 1000,
                  kHorizonBlue);
}

// Runs only when bandTop gives a value, which also guarantees that selectedY is set for the bar
// below.
void CloudProfilePainter::paintSunlitOverlay(QPainter& painter) const {
  const auto band = bandTop();
  if (!band) return;
  const CloudProfileLayout& g = layout;
  const double top = g.altitudeToY(CloudProfileLayout::kMaxHeight);
  // Blacks out everything above the plot before the label goes there, wiping whatever earlier
  // steps drew past the top. The max prevents a negative height.
  painter.fillRect(QRectF(0, 0, g.width, std::max(top, 0.0)), Qt::black);
  const double b = *band;
  // Turns the sun's altitude into a distance along the ground: the angle in radians times the
  // sphere's radius, in kilometres. An altitude of -2 degrees gives about 0.0349 radii; at 0 the
  // result is 0, and a sun above the horizon makes it negative.
  const double grazingKm = -sunAltitude * std::numbers::pi / 180 * kSphereRadius / 1000;
  // The two distances only serve to centre the label; both are taken from the grazing point, one
  // with the height left above the base line and one with the full plot height.
  const double from = g.distanceToX(grazingKm + horizonDistance(CloudProfileLayout::kMaxHeight - b) / 1000);
  const double to = g.distanceToX(grazingKm + horizonDistance(CloudProfileLayout::kMaxHeight) / 1000);
  const QString label = text("weather_cp_sunlight") + " " + QString::number(sunAltitude, 'f', 1) +
                        QStringLiteral("°   ") + timeLabel;
  // A base line above the plot top has no band left to label.
  if (std::isfinite(from)) {
    drawChartLabel(painter, label, QPointF((from + to) / 2, top - 1.35 * fontSize), LabelAlignment::centre, kAmber,
                   fontSize, g.width, true);
  }
  const double barFrom = g.distanceToX(grazingKm - horizonDistance(b) / 1000);
  const double barTo = g.distanceToX(grazingKm);
  // Without a finite start there is no bar to fill, and its caption is left out with it.
  if (!std::isfinite(barFrom)) return;
  // Distances may run either way, so min and max put the edges in order. The bar is 12 px thick,
  // centred on the selected base line.
  painter.fillRect(QRectF(QPointF(std::min(barFrom, barTo), *selectedY - 6), QPointF(std::max(barFrom, barTo), *selectedY + 6)),
                   kAmber);
  drawChartLabel(painter, text("weather_cp_lightup"), QPointF((barFrom + barTo) / 2, *selectedY - 1.6 * fontSize),
                 LabelAlignment::centre, kAmber, fontSize, g.width, true);
}

// Draws nothing when the data yields no terrain points.
void CloudProfilePainter::paintTerrainProfile(QPainter& painter) const {
  const auto points = terrainPoints(*data, layout);
  if (!points) return;
  const CloudProfileLayout& g = layout;
  const std::vector<QPointF> p = toPoints(*points);
  const QPainterPath outline = smoothPolylinePath(p);
  QPainterPath fill = outline;
  // The outline is copied before it is closed along zero altitude, so the stroke follows only the
  // surface. The far corner comes first, which suits points running from the near end to the far
  // end.
  fill.lineTo(g.distanceToX(g.maxDistanceKm), g.altitudeToY(0));
  fill.lineTo(g.distanceToX(g.minDistanceKm), g.altitudeToY(0));
  fill.closeSubpath();
  // The smallest y is the highest point. Starting from the zero line keeps the gradient from
  // turning upside down when the terrain lies below it.
  double highest = g.altitudeToY(0);
  for (const QPointF& q : p) highest = std::min(highest, q.y());
  QLinearGradient gradient(QPointF(0, highest), QPointF(0, g.altitudeToY(0)));
  gradient.setColorAt(0, QColor(38, 166, 154, 200));
  gradient.setColorAt(1, QColor(250, 250, 250, 200));
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawPath(fill);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(strokePen(kTerrainOutline, 2));
  painter.drawPath(outline);
  painter.restore();
}

void CloudProfilePainter::paintSelectionMarkers(QPainter& painter) const {
  const CloudProfileLayout& g = layout;
  // The distance label, its arrows and the hint share this height in the band below the ground
  // line.
  const double labelY = g.groundY() + g.bottomBand - 0.8 * fontSize;
  if (selectedX) {
    const double e = *selectedX;
    painter.save();
    painter.setPen(QPen(kMarkerYellow, 3));
    painter.setBrush(Qt::NoBrush);
    QPainterPath line;
    line.moveTo(e, g.altitudeToY(CloudProfileLayout::kMaxHeight));
    line.lineTo(e, g.groundY() + g.bottomBand + g.pad);
    painter.drawPath(dashedPath(line));
    painter.restore();
    const double t = g.xToDistance(e);
    QString direction;
    // Closer than 1 km no compass direction is given. A negative distance lies behind the
    // observer, so the azimuth is turned by 180: looking towards 90, a distance of -12 is labelled
    // as 12 in the direction of 270.
    if (std::fabs(t) >= 1) {
      direction = " " + QString::fromStdString(common::compassPointName(
                            [this](const std::string& key) { return messages->message(key); },
                            drawnAzimuth() + (t < 0 ? 180 : 0)));
    }
    const QString label = text("weather_cp_distance") + ": " +
                          QString::fromStdString(common::formatKmOrMiles(std::fabs(t))) + direction;
    // Leaves room for the arrow between line and label: at a font size of 12 the arrow spans 5 to
    // 17 px from the line and the text starts at 23.
    const double c = 1.5 * fontSize + 5;
    // The label moves to the left of the line when it would run into the right margin.
    const bool onLeft = e + c + measureLabelWidth(label, fontSize) > g.width - g.pad;
    drawChartLabel(painter, label, QPointF(onLeft ? e - c : e + c, labelY),
                   onLeft ? LabelAlignment::right : LabelAlignment::left, kMarkerYellow, fontSize, std::nullopt, true,
                   true);
    drawArrowHead(painter, QPointF(e + fontSize + 5, labelY), ArrowDirection::right, fontSize);
    drawArrowHead(painter, QPointF(e - fontSize - 5, labelY), ArrowDirection::left, fontSize);
  } else if (!hintHidden) {
    // The hint takes the place of the distance label, so it appears only while no distance is
    // selected.
    drawChartLabel(painter, text("weather_cp_tap_hint"), QPointF(g.width / 2, labelY), LabelAlignment::centre,
                   kMarkerYellow, fontSize, std::nullopt, true, true);
  }
  // Drawn with a subject present as well, although bandTop then reports no band.
  if (selectedY) {
    const double b = *selectedY;
    painter.save();
    painter.setPen(QPen(kMarkerYellow, 3));
    painter.setBrush(Qt::NoBrush);
    QPainterPath line;
    line.moveTo(g.distanceToX(g.minDistanceKm), b);
    line.lineTo(g.distanceToX(g.maxDistanceKm), b);
    painter.drawPath(dashedPath(line));
    painter.restore();
    const double xr = g.width - g.pad - 0.6 * g.pad;
    const QString label =
        text("weather_cp_base") + ": " + QString::fromStdString(common::formatHeightWhole(g.altitudeAtY(b)));
    drawChartLabel(painter, label, QPointF(xr - fontSize, b + fontSize), LabelAlignment::right, kMarkerYellow,
                   fontSize, std::nullopt, true);
    // The arrows start 5 px above and below the line and point away from it.
    drawArrowHead(painter, QPointF(xr, b - 5 - fontSize), ArrowDirection::up, fontSize);
    drawArrowHead(painter, QPointF(xr, b + 5 + fontSize), ArrowDirection::down, fontSize);
  }
}

void CloudProfilePainter::paintPlaceMarker(QPainter& painter) const {
  if (!selectedX) return;
  // drawIconGlyph anchors at the bottom centre, so the pin stands on the ground line at the
  // selected distance.
  drawIconGlyph(painter, "location_on", QPointF(*selectedX, layout.groundY()), kMarkerYellow, 2.1 * fontSize);
}

void CloudProfilePainter::paintCameraMarker(QPainter& painter) const {
  // The observer is at distance zero, at the elevation from which the horizon curves are computed.
  drawIconGlyph(painter, "photo_camera", QPointF(layout.distanceToX(0), layout.altitudeToY(data->observerElevation)),
                accent, 2.1 * fontSize);
}

// Needs data->subject to be set, which paintCloudProfile checks before the call. The sun's look is
// the default and the other subjects override it.
void CloudProfilePainter::paintSightLine(QPainter& painter) const {
  const CloudProfileLayout& g = layout;
  const CloudProfileSubject subject = *data->subject;
  QColor colour = kAmber;
  QString name = text("body_sun");
  std::string_view icon = "wb_sunny";
  if (subject == CloudProfileSubject::moon) {
    colour = kMoonColour;
    name = text("body_moon");
    icon = "nightlight";
  } else if (subject == CloudProfileSubject::milkyWayCenter) {
    colour = kCoreColour;
    name = text("text_milky_way_core");
    icon = "auto_awesome";
  }
  // NaN stands for a missing altitude from here on, and the label below tests for it.
  const double a = data->subjectAltitude.value_or(std::nan(""));
  const std::vector<QPointF> points = toPoints(sightLinePoints(g, a, data->observerElevation));
  painter.save();
  // Sets its own clip, because the one in paintCloudProfile has been lifted by now.
  painter.setClipRect(QRectF(QPointF(g.pad, g.pad), QPointF(g.width - g.pad, g.groundY())));
  painter.setPen(QPen(colour, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(polylinePath(points));
  // The icon is kept 8 px inside the plot on each side. A plot of 16 px or less would leave
  // std::clamp without a proper range, so the icon is dropped there.
  if (!points.empty() && g.plotWidth() > 16 && g.groundY() - g.pad > 16) {
    const QPointF last = points.back();
    const QPointF at(std::clamp(last.x(), g.pad + 8, g.width - g.pad - 8), std::clamp(last.y(), g.pad + 8, g.groundY() - 8));
    drawIconGlyph(painter, icon, at, colour, 1.6 * fontSize);
  }
  painter.restore();
  // A missing altitude reads as a missing value, not as a number.
  const QString altitude = std::isnan(a) ? QStringLiteral("--")
                           : a >= 0       ? QString::number(a, 'f', 1) + QStringLiteral("°")
                                          : text("eclipse_exposure_below_horizon");
  // Drawn after the clip is lifted, since this line sits above the plot. The clamp width keeps it
  // on the canvas as long as it fits.
  drawChartLabel(painter, name + QStringLiteral(" · ") + altitude + QStringLiteral(" · ") + timeLabel,
                 QPointF(g.width / 2, g.pad - 1.4 * fontSize), LabelAlignment::centre, colour, fontSize, g.width);
}

}  // namespace orvane::weather
