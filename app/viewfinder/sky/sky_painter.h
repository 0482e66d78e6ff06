#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "astronomy/engine/body.h"
#include "astronomy/engine/refraction_model.h"
#include "astronomy/engine/sky_point.h"
#include "base/date_time.h"
#include "common/sky/core/sky_direction.h"
#include "viewfinder/sky/core/star_appearance.h"

class QPainter;
class QWidget;

namespace orvane::viewfinder {

using common::SkyDirection;

// Where a sky direction (azimuth clockwise from north, apparent altitude;
// degrees) lands on the canvas of one paint; none where it does not.
using SkyPaintProjection = std::function<std::optional<QPointF>(double azimuth, double altitude)>;

// The sky of one paint: the canvas size, how directions land on it, its scale
// along the vertical (pixels per degree), the planning instant and place, the
// air the sky is seen through (null: the default model), the turn of the sky
// about the eye (null: none) and the Sun's altitude (degrees, the sky's own,
// unturned), which sets the sky's brightness.
struct SkyPaintFrame {
  QSizeF size;
  SkyPaintProjection project;
  double pixelsPerDegree = 0;
  base::DateTime time;
  double latitude = 0;
  double longitude = 0;
  astro::RefractionModelPtr refraction;
  std::function<SkyDirection(const SkyDirection&)> skyTurn;
  double sunAltitude = -90;
};

// A catalogue star above the horizon as one paint sees it: its row in the
// star list, its apparent direction (refracted, then turned), its canvas point
// (none off the projection) and how it is drawn.
struct SeenStar {
  std::size_t row = 0;
  SkyDirection direction;
  std::optional<QPointF> point;
  StarAppearance look;
};

// A planet as one paint sees it.
struct SeenPlanet {
  astro::Body body = astro::Body::Venus;
  SkyDirection direction;
  double distanceAu = 0;
  double magnitude = 0;
};

// The brightness (0 night .. 1 day) of the twilight gradient's sky colour at
// a Sun altitude (degrees): the share of its luminance between the night's
// and the day's colour, the amber horizon counting as day.
double twilightSkyBrightness(double sunAltitude);

// The Sun's altitude (degrees) of the planning time and place, which the
// viewfinder's sky is painted for; none before the positions are first
// computed.
std::optional<double> planningSunAltitude();

// Draws the figure lines between stars; null: thin blue lines.
using FigureLineDrawing = std::function<void(QPainter&, const std::vector<std::pair<QPointF, QPointF>>&)>;

// The one painter of the sky the viewfinder, the AR view and the compass views
// draw: the packaged star list's stars by magnitude and B−V colour, refracted,
// dimmed by the air near the horizon and fading as the twilight sky
// brightens, with their figure lines; the bright planets; and the Sun and the
// Moon as discs flattened by refraction. It keeps the positions of its last
// instant and place, so a paint that only moves the camera computes none.
// UI thread.
class SkyPainter {
 public:
  SkyPainter();
  ~SkyPainter();

  // Whether the star list is loaded (map::ensureSkyCatalogueLoaded); before
  // that the stars and figures draw nothing.
  static bool catalogueLoaded();

  // The stars of the list above the horizon at the frame's instant, place and
  // sky brightness that the eye would see, brightest first.
  std::vector<SeenStar> seenStars(const SkyPaintFrame& frame);

  // Paints the figure lines (when `figures`) between stars that land on the
  // canvas, then (when `stars`) the stars over them.
  void paintStars(QPainter& canvas, const SkyPaintFrame& frame, bool stars, bool figures,
                  const FigureLineDrawing& lines = {});

  // Mercury to Saturn above the horizon at topocentric distances (AU) in
  // [minDistance, maxDistance), as the eye sees them against the sky.
  std::vector<SeenPlanet> seenPlanets(const SkyPaintFrame& frame, double minDistance, double maxDistance) const;

  // Paints those planets as dots by magnitude and colour, each with its name
  // (in the messages of `view`; none when `view` is null).
  void paintPlanets(QPainter& canvas, const SkyPaintFrame& frame, const QWidget* view, double minDistance,
                    double maxDistance) const;

  // Paints the Sun or the Moon (at the direction the sky-body positions give) as a disc of its
  // angular diameter (degrees) at the frame's scale, or of `sizePx` when the
  // view draws it larger than life, flattened by refraction near the horizon;
  // `shade` paints over the disc (the Moon's phase), centred on the origin.
  // Nothing when its centre lies away from the canvas.
  static void paintBodyDisc(QPainter& canvas, const SkyPaintFrame& frame, const SkyDirection& direction,
                            double diameter, std::optional<double> sizePx, const QColor& colour,
                            const std::function<void(QPainter&, double radiusPx)>& shade = {});

  // Fills `area` with the sky behind everything for a Sun altitude (degrees):
  // the twilight gradient's colour at the top, paling towards `horizonY` as
  // much as the sky is bright, so the stars fade against the sky they are
  // drawn on. A Sun not computed yet shows the day.
  static void paintBackdrop(QPainter& canvas, const QRectF& area, double horizonY, std::optional<double> sunAltitude);

 private:
  // The apparent (refracted, unturned) directions of every star at the
  // frame's instant and place, in list order; altitude below -2 for the stars
  // well under the horizon.
  const std::vector<SkyDirection>& apparentDirections(const SkyPaintFrame& frame);

  std::shared_ptr<const void> starSource_;
  astro::SkyPointList starPoints_;
  std::vector<SkyDirection> apparent_;
  std::optional<std::int64_t> apparentTime_;
  double apparentLatitude_ = 0;
  double apparentLongitude_ = 0;
  astro::RefractionModelPtr apparentAir_;  // held, so that its address names it
};

}  // namespace orvane::viewfinder
