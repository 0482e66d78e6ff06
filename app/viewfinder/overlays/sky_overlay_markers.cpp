/*
 * Paints Sun, Moon or similar body discs and comet glyphs on the sky overlay, and keeps the comet
 * list behind them current. A comet paint first starts a fetch if the list is stale, then draws
 * what is cached. The fetch reports through callbacks that update the shared cache and, on
 * success, raise its revision. Which comets appear depends on the overlay mode, the time and place
 * of the planning context, and the distance range of the pass.
 */
#include "viewfinder/overlays/sky_overlay_markers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "common/context/planning_context.h"
#include "common/widgets/controls/text_scale.h"
#include "common/widgets/painters/core/canvas_geometry.h"
#include "platform/core/log.h"
#include "viewfinder/overlays/sky_label.h"

namespace orvane::viewfinder {
namespace {

const QColor kCometColour = QColor::fromRgb(0xFFD36E);

// Takes altitude before azimuth, while projectSkyToScreen wants azimuth first. Altitudes are not
// limited to the horizon here, so bodies below it can be drawn too.
std::optional<QPointF> projectOnPicture(const SkyOverlayFrame& frame, QSizeF size, double altitude, double azimuth) {
  const auto point = projectSkyToScreen(frame.projection, size.width(), size.height(), azimuth, altitude);
  if (!point || !common::isWithinExtendedBounds(point->x, point->y, size.width(), size.height())) return std::nullopt;
  return QPointF(point->x, point->y);
}

// A comet: a round head with a tail fanning away to the upper right.
void paintCometGlyph(QPainter& painter, QPointF at, double size, const QColor& colour) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.translate(at);
  QPainterPath tail;
  // Offsets are fractions of the size, with negative y upwards: at size 22 the tail reaches about
  // 11 px right and 7.5 px up, from a head of radius 4.
  tail.moveTo(-0.12 * size, 0.08 * size);
  tail.lineTo(0.5 * size, -0.34 * size);
  tail.quadTo(0.56 * size, -0.5 * size, 0.38 * size, -0.46 * size);
  tail.lineTo(-0.08 * size, -0.12 * size);
  tail.closeSubpath();
  QColor faint = colour;
  faint.setAlpha(150);
  painter.setPen(Qt::NoPen);
  painter.setBrush(faint);
  // The tail goes first so that the opaque head covers its root.
  painter.drawPath(tail);
  painter.setBrush(colour);
  painter.drawEllipse(QPointF(0, 0), 0.18 * size, 0.18 * size);
  painter.restore();
}

std::int64_t nowMs() { return base::DateTime::now().millisecondsSinceEpoch(); }

}  // namespace

CometListCache& cometListCache() {
  static CometListCache cache;
  return cache;
}

void resetCometListCacheForTesting() {
  auto& cache = cometListCache();
  cache.comets.reset();
  cache.fetchedAtMs.reset();
  cache.fetchRunning = false;
  cache.revision.setValue(0);
}

void paintSkyBodyMarker(const SkyOverlayFrame& frame, QPainter& painter, QSizeF size, const QColor& colour,
                        const QString& label, double altitude, double azimuth, double radius) {
  const auto at = projectOnPicture(frame, size, altitude, azimuth);
  if (!at) return;
  // Altitude 0 counts as up. Below the horizon both disc and label are dimmed instead of hidden.
  const bool up = altitude >= 0;
  QColor disc = colour;
  disc.setAlpha(up ? 240 : 120);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(disc);
  painter.drawEllipse(*at, radius, radius);
  painter.restore();
  QColor text = colour;
  text.setAlpha(up ? 255 : 150);
  // The label point is 16 px above the disc's edge: for a centre at y = 200 and radius 10 it is y
  // = 174.
  drawSkyLabel(painter, frame.context, label, SkyLabelAnchor::centre, text, {at->x(), at->y() - radius - 16});
}

void refreshCometListIfStale() {
  auto& cache = cometListCache();
  // The fetch time is passed only when a list exists, so a time without a list cannot pass for a
  // fresh one.
  if (!map::cometListNeedsFetch(cache.fetchRunning, cache.comets ? cache.fetchedAtMs : std::nullopt, nowMs())) return;
  const auto& port = map::skyOverlayCometPort.get();
  // Must come before the running flag is set; otherwise no callback would ever clear it.
  if (!port.fetchCometList) return;
  // Set before the call, since a callback that ran at once would clear the flag and a later set
  // would leave it stuck.
  cache.fetchRunning = true;
  port.fetchCometList(
      map::kCometMagnitudeLimit,
      [](std::vector<map::ListedComet> comets) {
        auto& done = cometListCache();
        done.comets = std::move(comets);
        done.fetchedAtMs = nowMs();
        done.fetchRunning = false;
        // Raised last, so listeners find the new list, its time and the cleared flag.
        done.revision.setValue(done.revision.value() + 1);
      },
      [](const std::string& error) {
        // The old list stays; the next paint tries again.
        cometListCache().fetchRunning = false;
        platform::logLine("[sky-overlay] comet list not fetched: " + error);
      });
}

std::vector<map::CometMarker> brightCometsAt(const base::DateTime& time, double latitude, double longitude) {
  const auto& cache = cometListCache();
  std::vector<map::CometMarker> markers;
  if (!cache.comets) return markers;
  for (const auto& comet : *cache.comets) {
    // A comet exactly at the limit is left out, as is one without a magnitude or a position
    // function. The negated comparison also rejects NaN.
    if (!comet.magnitude || !(*comet.magnitude < map::kCometMagnitudeLimit) || !comet.position) continue;
    auto marker = comet.position(time, latitude, longitude);
    if (!marker) continue;
    marker->name = comet.name;
    // Strictly above: a comet at altitude 0 is not marked as risen.
    marker->aboveHorizon = marker->altitude > 0;
    markers.push_back(std::move(*marker));
  }
  return markers;
}

std::vector<map::CometMarker> cometsForSkyOverlay(map::CometOverlayMode mode, const base::DateTime& time,
                                                  double latitude, double longitude) {
  switch (mode) {
    case map::CometOverlayMode::off: return {};
    case map::CometOverlayMode::selected: {
      const auto& port = map::skyOverlayCometPort.get();
      if (!port.selectedComet) return {};
      // The selected comet comes straight from the port, so neither the cached list nor the
      // magnitude limit applies to it.
      auto marker = port.selectedComet(time, latitude, longitude);
      if (!marker) return {};
      marker->aboveHorizon = marker->altitude > 0;
      return {std::move(*marker)};
    }
    case map::CometOverlayMode::all: return brightCometsAt(time, latitude, longitude);
  }
  // Reached only if the mode holds a value outside the enumerators.
  return {};
}

void paintCometMarkers(const SkyOverlayFrame& frame, QPainter& painter, QSizeF size, double minDistance,
                       double maxDistance) {
  // Runs whatever the mode, so the list is also kept current while comets are switched off.
  refreshCometListIfStale();
  const auto& port = map::skyOverlayCometPort.get();
  const map::CometOverlayMode mode = port.cometMode ? port.cometMode() : map::CometOverlayMode::off;
  const auto& positions = common::PlanningContext::instance().skyBodyPositions();
  const auto markers = cometsForPass(
      cometsForSkyOverlay(mode, positions.time(), positions.latitude(), positions.longitude()), minDistance, maxDistance);
  // At text scale 1 the glyph is 22 px and its label point lies 15.4 px below the head; both grow
  // with the text scale.
  const double symbol = 22 * common::textScaleOf(frame.context);
  for (const auto& marker : markers) {
    const auto at = projectOnPicture(frame, size, marker.altitude, marker.azimuth);
    if (!at) continue;
    paintCometGlyph(painter, *at, symbol, kCometColour);
    drawSkyLabel(painter, frame.context, QString::fromStdString(marker.name), SkyLabelAnchor::centre, kCometColour,
                 {at->x(), at->y() + 0.7 * symbol});
  }
}

}  // namespace orvane::viewfinder
