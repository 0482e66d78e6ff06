/*
 * Paints the horizon as a strip with rounded corners, from north at the left edge round to north
 * at the right. Everything is drawn through one clip path, back to front: sky gradient, Milky Way
 * texture, glow cells, terrain, dashed altitude lines and compass letters. setInputs replaces the
 * inputs and schedules a repaint for another dome or time, while a changed place waits for the
 * next paint. The glow is weighed by the sky brightness that the shared layer state holds at that
 * moment.
 */
#include "planning/skyglow/ui/skyglow_strip_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "astronomy/engine/milky_way_rows.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "planning/eclipse_planner/milky_way_band_painter.h"
#include "planning/milky_way/core/sky_dome_geometry.h"
#include "planning/milky_way/milky_way_picture.h"
#include "planning/skyglow/core/skyglow_strip.h"
#include "planning/skyglow/skyglow_layer_state.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

using platform::ui::Theme;

constexpr QRgb kSkyTop = 0xFF050814;
constexpr QRgb kSkyBottom = 0xFF141B33;
constexpr QRgb kGlow = 0xFFFFA040;
constexpr QRgb kTerrain = 0xFF05070C;
constexpr int kBandOpacity = 200;
constexpr double kBandStep = 4;

// Wraps the azimuth before asking for its place on the strip: -90 becomes 270 and 450 becomes 90.
// Adding 360 after the first fmod is what makes negative values come out right.
std::optional<QPointF> project(double altitude, double azimuth, const QSizeF& size) {
  const std::optional<StripPoint> point =
      skyglowStripPoint(altitude, std::fmod(std::fmod(azimuth, 360) + 360, 360), size.width(), size.height());
  if (!point) return std::nullopt;
  return QPointF(point->x, point->y);
}

// Each glow cell as a box of its azimuth bin and altitude bin, in the glow
// colour at its weighted strength.
void paintGlow(QPainter& painter, const SkyglowDome& dome, double level, const QSizeF& size) {
  const double cellWidth = size.width() / SkyglowDome::kAzimuthBins;
  // One less than the number of bins, which is the spacing of the bin centres when the first and
  // last lie on the bottom and top edges. Each box is then centred on the altitude of its bin.
  const double cellHeight = size.height() / (SkyglowDome::kAltitudeBins - 1);
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < SkyglowDome::kAzimuthBins; ++i) {
    for (int j = 0; j < SkyglowDome::kAltitudeBins; ++j) {
      const double glow = std::clamp(dome.glowGrid[i][j] * level, 0.0, 1.0);
      // Cells this faint would get an alpha of at most 0.0075, less than 2 of 255 steps, so they
      // are skipped.
      if (glow <= 0.01) continue;
      QColor colour = QColor::fromRgba(kGlow);
      // Even the strongest glow stays a quarter transparent. A grid value of 0.8 at level 0.5
      // gives glow 0.4 and alpha 0.3.
      colour.setAlphaF(static_cast<float>(0.75 * glow));
      painter.setBrush(colour);
      const double y = size.height() * (1 - skyglowAltitudeOfBin(j) / SkyglowDome::kTopAltitude);
      // The extra half pixel lets each box reach into its right and lower neighbours, so that
      // antialiased edges leave no thin gaps between cells.
      painter.drawRect(QRectF(i * cellWidth, y - cellHeight / 2, cellWidth + 0.5, cellHeight + 0.5));
    }
  }
}

// Fills the ground below the horizon profile. The profile must not be empty, because k % n divides
// by its size.
void paintHorizon(QPainter& painter, const std::vector<double>& horizon, const QSizeF& size) {
  QPainterPath silhouette;
  silhouette.moveTo(0, size.height());
  const std::size_t n = horizon.size();
  // Runs one step past the last sample and takes the first again at 360 degrees, so both edges of
  // the strip have the same height. Four samples give points at 0, 90, 180, 270 and 360, the last
  // from horizon[0].
  for (std::size_t k = 0; k <= n; ++k) {
    const double azimuth = 360.0 * static_cast<double>(k) / static_cast<double>(n);
    const double altitude = std::clamp(horizon[k % n], 0.0, static_cast<double>(SkyglowDome::kTopAltitude));
    silhouette.lineTo(azimuth / 360 * size.width(), size.height() * (1 - altitude / SkyglowDome::kTopAltitude));
  }
  silhouette.lineTo(size.width(), size.height());
  silhouette.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(kTerrain));
  painter.drawPath(silhouette);
}

}  // namespace

bool skyglowStripNeedsRepaint(const SkyglowStripInputs& before, const SkyglowStripInputs& after) {
  return before.dome != after.dome || before.time != after.time;
}

SkyglowStripPainter::SkyglowStripPainter(SkyglowStripInputs inputs, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  setObjectName(QStringLiteral("skyglowStrip"));
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The picture may arrive after the first paint, so its revision triggers another one. The handle
  // is a member because the callback captures this widget.
  pictureListener_ = milkyWayImageRevision().addListener([this] { update(); });
  Theme::repaintOnChange(this);
}

void SkyglowStripPainter::setInputs(SkyglowStripInputs inputs) {
  // Compared first, since the old inputs are gone after the move.
  const bool repaint = skyglowStripNeedsRepaint(inputs_, inputs);
  inputs_ = std::move(inputs);
  if (repaint) update();
}

void SkyglowStripPainter::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  const QSizeF size(width(), height());
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath box;
  box.addRoundedRect(QRectF(rect()), 10, 10);
  // Set before the first fill and kept to the end, so no layer paints over the rounded corners.
  painter.setClipPath(box);
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0, QColor::fromRgba(kSkyTop));
  sky.setColorAt(1, QColor::fromRgba(kSkyBottom));
  painter.fillRect(rect(), sky);

  if (inputs_.time && inputs_.latitude && inputs_.longitude) {
    const double latitude = *inputs_.latitude, longitude = *inputs_.longitude;
    // The galactic centre is worked out for the same instant and place as the texture, which takes
    // its altitude and azimuth along.
    const astro::AltAz core = astro::galacticCenterAltAz(inputs_.time->millisecondsSinceEpoch(), latitude, longitude);
    drawMilkyWayTexture(painter, {.time = platform::toSelectedTimeZone(*inputs_.time),
                                .opacity = kBandOpacity,
                                .project = [&size](double altitude,
                                                   double azimuth) { return project(altitude, azimuth, size); },
                                .latitudeStep = kBandStep,
                                .longitudeStep = kBandStep,
                                .latitude = latitude,
                                .longitude = longitude,
                                .coreAltitude = core.altitude,
                                .coreAzimuth = core.azimuth,
                                .largestTriangle = QSizeF(size.width() / 4, size.height()),
                                .liftBelowHorizon = true});
  }
  if (inputs_.dome) {
    paintGlow(painter, *inputs_.dome, skyglowLevel(SkyglowLayerState::instance().brightness.value()), size);
    // The terrain colour is opaque and painted last of the sky layers, so it covers glow and Milky
    // Way behind the hills.
    if (stripShowsHorizon(inputs_.dome->horizonProfile)) paintHorizon(painter, inputs_.dome->horizonProfile, size);
  }

  QColor line = colors.dimText;
  // This faint pen draws the altitude labels as well as the dashed lines; the compass letters get
  // the full colour later.
  line.setAlphaF(0.35f);
  painter.setPen(QPen(line, 1, Qt::DashLine));
  QFont small = Theme::of(this).font(0.7, 600);
  painter.setFont(small);
  for (const double altitude : {15.0, 30.0}) {
    const double y = size.height() * (1 - altitude / SkyglowDome::kTopAltitude);
    painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
    // The y value is the text's baseline, so the label stands 3 px above its line: at a height of
    // 150 the 15 degree line is at 100 and its label at 97.
    painter.drawText(QPointF(4, y - 3), QStringLiteral("%1°").arg(altitude));
  }
  painter.setPen(colors.dimText);
  const char* letters[] = {"N", "E", "S", "W"};
  for (int k = 0; k < 4; ++k) {
    const double x = k * 90.0 / 360 * size.width();
    const QRectF cell(x - 12, size.height() - 16, 24, 14);
    // Letters are centred on their azimuth, but the cell for north would span -12 to 12 and lose
    // its left half. Shifted by 12 it spans 0 to 24.
    painter.drawText(k == 0 ? cell.translated(12, 0) : cell, Qt::AlignCenter, QString::fromLatin1(letters[k]));
  }
}

}  // namespace orvane::planning
