/*
 * Paints the whole horizon as one flat strip, with azimuth running left to right and altitude
 * upward to kTopAltitude. paintEvent stacks opaque and translucent layers, so their order matters:
 * sky gradient, warm band, Milky Way texture, glow cells, terrain, then lines and labels.
 * setInputs keeps new inputs and asks for a repaint only when the dome or the time differs. The
 * sky brightness is not an input: it is read from the shared layer state during painting, so a new
 * value shows at the next repaint.
 */
#include "planning/skyglow/ui/skyglow_panorama_painter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/sky/core/lerp_color_linear.h"
#include "planning/eclipse_planner/milky_way_band_painter.h"
#include "planning/milky_way/core/sky_dome_geometry.h"
#include "planning/milky_way/milky_way_picture.h"
#include "planning/skyglow/core/skyglow_strip.h"
#include "planning/skyglow/skyglow_layer_state.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

using platform::ui::Theme;

constexpr QRgb kSkyTop = 0xFF05070F;
constexpr QRgb kSkyBottom = 0xFF0C1428;
constexpr QRgb kGlowOrange = 0xFFB35A00;
constexpr QRgb kGlowPeak = 0xFFFFF0C0;
constexpr QRgb kTerrain = 0xFF05070A;
constexpr int kMilkyWayAlpha = 130;
constexpr double kGridStep = 6;
constexpr double kTopAltitude = SkyglowDome::kTopAltitude;

// The double fmod brings an azimuth of either sign into 0 to 360, because fmod keeps the sign of
// its first argument: -10 becomes -10, then 350, and 370 becomes 10, then 370, then 10. Where
// skyglowStripPoint gives no point, the result is empty too.
std::optional<QPointF> project(double altitude, double azimuth, const QSizeF& size) {
  const std::optional<StripPoint> point =
      skyglowStripPoint(altitude, std::fmod(std::fmod(azimuth, 360) + 360, 360), size.width(), size.height());
  if (!point) return std::nullopt;
  return QPointF(point->x, point->y);
}

// Altitude 0 falls on the bottom edge and kTopAltitude on y 0. With a top of 45 degrees and a
// height of 150, 15 degrees gives 150 * (1 - 1/3) = 100.
double altitudeY(double altitude, const QSizeF& size) { return size.height() * (1 - altitude / kTopAltitude); }

// The warm band rising from the horizon, as strong as the local glow.
void paintGlowBand(QPainter& painter, const SkyglowDome& dome, double level, const QSizeF& size) {
  const std::optional<double> alpha = skyglowBandAlpha(level, dome.localGlow);
  if (!alpha) return;
  // At a height of 150 the gradient runs from y 150 up to y 45. Above that the last colour
  // continues, which is fully transparent, so filling the whole strip leaves the upper sky as it
  // was.
  QLinearGradient band(0, size.height(), 0, 0.3 * size.height());
  QColor start = QColor::fromRgba(kGlowOrange);
  start.setAlphaF(static_cast<float>(*alpha));
  band.setColorAt(0, start);
  band.setColorAt(1, QColor::fromRgba(kGlowOrange & 0x00FFFFFFu));
  painter.fillRect(QRectF(QPointF(0, 0), size), band);
}

// A glow cell's colour: from transparent to orange up to half strength, then
// from orange to the pale peak.
QColor cellColour(double strength) {
  // Each half is stretched to a full 0 to 1 blend: strength 0.75 lies halfway between orange and
  // the peak, 0.25 halfway between transparent and orange. Both halves meet in plain orange at
  // 0.5, so there is no jump.
  if (strength >= 0.5) return QColor::fromRgba(common::lerpColorLinear(kGlowOrange, kGlowPeak, (strength - 0.5) / 0.5));
  return QColor::fromRgba(common::lerpColorLinear(0x00000000u, kGlowOrange, strength / 0.5));
}

void paintGlowCells(QPainter& painter, const SkyglowDome& dome, double level, const QSizeF& size) {
  painter.setPen(Qt::NoPen);
  for (int j = 0; j < SkyglowDome::kAzimuthBins; ++j) {
    for (int k = 0; k < SkyglowDome::kAltitudeBins; ++k) {
      // The grid is indexed by azimuth bin first, then altitude bin.
      const double strength = skyglowCellStrength(dome.glowGrid[j][k], level);
      if (strength <= 0) continue;
      const StripBox box = skyglowCellBox(j, k, size.width(), size.height());
      painter.fillRect(QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom)), cellColour(strength));
    }
  }
}

void paintTerrain(QPainter& painter, const std::vector<double>& horizon, const QSizeF& size, const QColor& outline) {
  QPainterPath silhouette;
  silhouette.moveTo(0, size.height());
  const auto n = static_cast<double>(horizon.size());
  for (std::size_t j = 0; j < horizon.size(); ++j) {
    // The clamp keeps the silhouette inside the strip: a sample below 0 lies on the bottom edge,
    // one above kTopAltitude on the top edge.
    silhouette.lineTo(static_cast<double>(j) / n * size.width(),
                      altitudeY(std::clamp(horizon[j], 0.0, kTopAltitude), size));
  }
  silhouette.lineTo(size.width(), size.height());
  silhouette.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(kTerrain));
  painter.drawPath(silhouette);
  // The second pass strokes the same closed path without a fill, so the outline lies on top of the
  // terrain colour.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(outline, 1));
  painter.drawPath(silhouette);
}

// Text with its top left corner at `topLeft`.
void drawTextAt(QPainter& painter, const QPointF& topLeft, const QString& text) {
  // drawText takes a point on the baseline, so the ascent is added to the top edge. It is measured
  // from the painter's current font, which must therefore be set before the call.
  painter.drawText(QPointF(topLeft.x(), topLeft.y() + QFontMetricsF(painter.font()).ascent()), text);
}

}  // namespace

bool skyglowPanoramaNeedsRepaint(const SkyglowPanoramaInputs& before, const SkyglowPanoramaInputs& after) {
  // Comparing the shared pointers compares addresses, not glow values: a new dome object with
  // equal contents still repaints.
  return before.dome != after.dome || before.time != after.time;
}

SkyglowPanoramaPainter::SkyglowPanoramaPainter(SkyglowPanoramaInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("skyglowPanorama"));
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  pictureListener_ = milkyWayImageRevision().addListener([this] { update(); });
  Theme::repaintOnChange(this);
}

void SkyglowPanoramaPainter::setInputs(SkyglowPanoramaInputs inputs) {
  // Must be decided before the move below overwrites the old inputs.
  const bool repaint = skyglowPanoramaNeedsRepaint(inputs_, inputs);
  inputs_ = std::move(inputs);
  if (repaint) update();
}

void SkyglowPanoramaPainter::paintEvent(QPaintEvent*) {
  const Theme& theme = Theme::of(this);
  const QColor dimText = theme.colors().dimText;
  const QSizeF size(width(), height());
  const double w = size.width(), h = size.height();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, QColor::fromRgba(kSkyTop));
  sky.setColorAt(1, QColor::fromRgba(kSkyBottom));
  painter.fillRect(rect(), sky);

  const double level = skyglowLevel(SkyglowLayerState::instance().brightness.value());
  if (inputs_.dome) paintGlowBand(painter, *inputs_.dome, level, size);
  // The texture needs an instant and both coordinates; if one is missing, the strip is painted
  // without it.
  if (inputs_.time && inputs_.latitude && inputs_.longitude) {
    // Save and restore keep the clip, and what the texture drawing sets on the painter, away from
    // the layers that follow.
    painter.save();
    painter.setClipRect(rect());
    drawMilkyWayTexture(painter, {.time = platform::toSelectedTimeZone(*inputs_.time),
                                  .opacity = kMilkyWayAlpha,
                                  .project = [&size](double altitude,
                                                     double azimuth) { return project(altitude, azimuth, size); },
                                  .latitudeStep = kGridStep,
                                  .longitudeStep = kGridStep,
                                  .latitude = *inputs_.latitude,
                                  .longitude = *inputs_.longitude,
                                  .largestTriangle = QSizeF(w / 2, h / 2),
                                  .liftBelowHorizon = true});
    painter.restore();
  }
  if (inputs_.dome) {
    paintGlowCells(painter, *inputs_.dome, level, size);
    // Drawn after the cells, the opaque terrain hides the glow behind it.
    if (stripShowsHorizon(inputs_.dome->horizonProfile)) {
      paintTerrain(painter, inputs_.dome->horizonProfile, size, platform::ui::withAlpha(dimText, 0.5));
    }
  }

  painter.setPen(QPen(platform::ui::withAlpha(dimText, 0.5), 1));
  // One pixel above the bottom edge, since a line at y = h would fall outside the widget.
  painter.drawLine(QPointF(0, h - 1), QPointF(w, h - 1));

  painter.setFont(theme.font(0.6));
  for (const int altitude : {15, 30}) {
    const double y = altitudeY(altitude, size);
    painter.setPen(QPen(platform::ui::withAlpha(dimText, 0.18), 0.5));
    painter.drawLine(QPointF(0, y), QPointF(w, y));
    painter.setPen(dimText);
    drawTextAt(painter, QPointF(2, y + 1), QString::number(altitude) + QChar(0x00B0));
  }

  painter.setFont(theme.font(0.72, 700));
  const char* letters[] = {"N", "E", "S", "W"};
  for (int k = 0; k < 4; ++k) {
    // At a width of 400 the marks stand at 0, 100, 200 and 300. North is marked at the left edge
    // only, though the right edge is north as well.
    const double x = k * 90.0 / 360 * w;
    painter.setPen(QPen(dimText, 1));
    painter.drawLine(QPointF(x, h), QPointF(x, h - 6));
    drawTextAt(painter, QPointF(x + 2, h - 13), QString::fromLatin1(letters[k]));
  }
}

}  // namespace orvane::planning
