#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "base/date_time.h"
#include "common/l10n/app_localizations.h"
#include "planning/skyglow/core/skyglow_dome.h"

class QColor;
class QImage;
class QPainter;

namespace orvane::platform::ui {
class Theme;
}

namespace orvane::planning {

// Draws the all-sky chart of one instant and place (zenith in the centre,
// north up, east right): the dark sky disc, the terrain above the horizon,
// the Milky Way picture over the galactic grid, the light-pollution glow, the
// bright stars of the constellation figures, the core marker with its
// readout, the rim and the compass letters. The theme gives the colours and
// the base font size, `cards` the readout's text.
struct SkyDomePainter {
  const platform::ui::Theme* theme = nullptr;
  std::shared_ptr<const common::AppLocalizations> cards{};
  base::DateTime time{};
  double latitude = 0;   // degrees
  double longitude = 0;  // degrees, east positive
  std::shared_ptr<const SkyglowDome> skyglowDome{};
  bool lightPollution = false;
  bool terrain = false;
  bool showStars = false;
  bool showCoreMarker = false;

  void paint(QPainter& painter, QSizeF size) const;
  // Whether a painter replacing `old` draws anything else: another instant,
  // place or skyglow dome (by identity) or another switch. The theme and the
  // messages are not compared.
  bool shouldRepaint(const SkyDomePainter& old) const;
};

// The terrain that rises above the horizon (degrees per azimuth step from
// north, n values): the ring between the horizon line and the rim of the dome
// (centre, radius) filled #39414F, the line stroked #9AA6BC 1.4 px wide.
// Nothing when the horizon is empty or nowhere above 0.3 degrees.
void paintTerrainHorizon(QPainter& painter, QPointF centre, double radius, const std::vector<double>& horizon);

// The light-pollution glow of the dome's cells weighted by `level` (0..1) on
// the dome (centre, radius): soft warm discs added up on a layer of the
// dome's square at a quarter of its scale; null when no cell glows.
QImage skyglowGlowLayer(QPointF centre, double radius, const SkyglowDome& dome, double level);
// Adds the glow layer onto the sky of the dome.
void paintSkyglowGlow(QPainter& painter, QPointF centre, double radius, const QImage& layer);

// The readout beside a marker point on a canvas of `size`: `text` bold at
// 0.72 of the base size in at most two lines 118 px wide, framed in `colour`,
// kept 4 px inside the canvas. Returns the text's box.
QRectF paintMwcReadout(QPainter& painter, const platform::ui::Theme& theme, QSizeF size, QPointF point,
                       const QString& text, const QColor& colour);

}  // namespace orvane::planning
