/*
 * Paints a viewfinder's sky: backdrop, catalogue stars with their figures, naked-eye planets and
 * the discs of larger bodies. Stars and planets take the same path: true position over the
 * horizon, lift by refraction, a test of whether they show against the twilight, the frame's
 * optional turn of the sky, and last its projection to the screen. The stars' apparent directions
 * are cached in the painter, in catalogue order, and renewed when the list, time, place or air
 * changes; the rest is worked out on each call.
 */
#include "viewfinder/sky/sky_painter.h"

#include <QLineF>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/horizon.h"
#include "astronomy/engine/illumination.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/argb_color_qt.h"
#include "common/sky/sky_appearance.h"
#include "common/sky/sky_gradient.h"
#include "common/widgets/painters/canvas_painting.h"
#include "common/widgets/painters/core/canvas_geometry.h"
#include "l10n/generated/cards_messages.h"
#include "map/overlays/sky_and_alignment/sky_catalogue.h"
#include "viewfinder/sky/panorama_capture.h"
#include "viewfinder/sky/refracted_disc_drawing.h"

namespace orvane::viewfinder {
namespace {

// Refraction lifts a star by at most about 0.6°: stars lower than this stay
// under the horizon and are not refracted.
constexpr double kRefractedBelow = -2;

// The naked-eye planets with their B−V colour indices (Allen's Astrophysical
// Quantities, 4th edition, table 12.9).
struct PlanetColour {
  astro::Body body;
  double colourIndex;
};
constexpr std::array<PlanetColour, 5> kPlanets{{{astro::Body::Mercury, 0.93},
                                                {astro::Body::Venus, 0.82},
                                                {astro::Body::Mars, 1.36},
                                                {astro::Body::Jupiter, 0.87},
                                                {astro::Body::Saturn, 1.09}}};

// A body outside kPlanets gets a middling 0.65 instead of a failure; the planets that
// seenPlanets() returns all come from the table.
double colourIndexOf(astro::Body body) {
  for (const PlanetColour& planet : kPlanets) {
    if (planet.body == body) return planet.colourIndex;
  }
  return 0.65;
}

// Any body but these five gives an empty name.
std::string planetName(const l10n::cards::Messages& messages, astro::Body body) {
  switch (body) {
    case astro::Body::Mercury:
      return messages.bodyMercury();
    case astro::Body::Venus:
      return messages.bodyVenus();
    case astro::Body::Mars:
      return messages.bodyMars();
    case astro::Body::Jupiter:
      return messages.bodyJupiter();
    case astro::Body::Saturn:
      return messages.bodySaturn();
    default:
      return {};
  }
}

// sRGB channel (0..255) to linear light.
double linearChannel(std::uint32_t value) {
  const double c = value / 255.0;
  // The straight piece near black joins the power curve at 0.04045. A channel of 128 is 0.502 of
  // full scale but only about 0.216 in linear light.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Small star discs are drawn as 12-gons, which stay within 0.035 of their
// radius of the circle (0.1 px at 3 px) at half an ellipse's cost.
constexpr double kPolygonDiscRadius = 3;
// Corners at unit radius, one every 30°, worked out once; paintStars() scales and moves them for
// each star.
const std::array<QPointF, 12> kDiscCorners = [] {
  std::array<QPointF, 12> corners;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    const double a = static_cast<double>(k) * std::numbers::pi / 6;
    corners[k] = QPointF(std::cos(a), std::sin(a));
  }
  return corners;
}();

// Relative luminance with the sRGB weights, which add up to 1, so that white gives 1 and black 0.
// Alpha is left out.
double luminanceOf(std::uint32_t argb) {
  return 0.2126 * linearChannel((argb >> 16) & 0xFF) + 0.7152 * linearChannel((argb >> 8) & 0xFF) +
         0.0722 * linearChannel(argb & 0xFF);
}

SkyDirection turned(const SkyPaintFrame& frame, const SkyDirection& direction) {
  return frame.skyTurn ? frame.skyTurn(direction) : direction;
}

const astro::RefractionModel& airOf(const SkyPaintFrame& frame) {
  // The fallback is held for the life of the thread, so the returned reference outlasts the call.
  // A reference to the frame's own model is good only while something still holds that model.
  static thread_local const astro::RefractionModelPtr fallback = astro::defaultRefractionModel();
  return frame.refraction ? *frame.refraction : *fallback;
}

}  // namespace

// Places the luminance of the sky colour between those for the Sun at -90° and at 90°, which give
// 0 and 1. It works in linear light, so the result follows the amount of light and not the colour
// codes.
double twilightSkyBrightness(double sunAltitude) {
  const double night = luminanceOf(common::skyColorForSunAltitude(-90));
  const double day = luminanceOf(common::skyColorForSunAltitude(90));
  const double here = luminanceOf(common::skyColorForSunAltitude(sunAltitude));
  return std::clamp((here - night) / (day - night), 0.0, 1.0);
}

std::optional<double> planningSunAltitude() {
  const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  // No altitude while the planning context has no valid positions; paintBackdrop() accepts that
  // and shows full day.
  if (!positions.valid()) return std::nullopt;
  return positions.numbers().sunAltitude;
}

void SkyPainter::paintBackdrop(QPainter& canvas, const QRectF& area, double horizonY,
                               std::optional<double> sunAltitude) {
  // The haze the daylit sky pales to at the horizon.
  constexpr std::uint32_t kHorizonHaze = 0xFFCEDEECu;
  const double altitude = sunAltitude.value_or(90);
  const std::uint32_t top = common::skyColorForSunAltitude(altitude);
  // The haze grows with daylight: at brightness 1 the horizon is 60 % of the way from the top
  // colour to the haze, at 0 it keeps the top colour.
  const std::uint32_t horizon = common::lerpColorLinear(top, kHorizonHaze, 0.6 * twilightSkyBrightness(altitude));
  // The gradient ends at the horizon and not at the foot of the area; below it Qt's default pad
  // spread carries on the horizon colour.
  QLinearGradient sky(0, area.top(), 0, horizonY);
  sky.setColorAt(0, QColor::fromRgba(top));
  sky.setColorAt(1, QColor::fromRgba(horizon));
  canvas.fillRect(area, sky);
}

SkyPainter::SkyPainter() = default;
SkyPainter::~SkyPainter() = default;

bool SkyPainter::catalogueLoaded() { return map::loadedSkyStars() != nullptr; }

// Returns a reference to the painter's own cache, which a later call may rewrite. Entry i belongs
// to star i of the catalogue; seenStars() and the figure lines rely on this.
const std::vector<SkyDirection>& SkyPainter::apparentDirections(const SkyPaintFrame& frame) {
  const std::shared_ptr<const std::vector<map::CatalogStar>> stars = map::loadedSkyStars();
  if (!stars) {
    apparent_.clear();
    return apparent_;
  }
  // The lists are compared by pointer. Keeping the list in starSource_ holds it alive, so a new
  // one cannot turn up at the same address and pass for the old.
  const bool newList = starSource_ != stars;
  if (newList) {
    starSource_ = stars;
    starPoints_.points.clear();
    starPoints_.points.reserve(stars->size());
    for (const map::CatalogStar& star : *stars) starPoints_.points.emplace_back(star.rightAscension, star.declination);
  }
  const std::int64_t ms = frame.time.millisecondsSinceEpoch();
  const astro::RefractionModelPtr air = frame.refraction ? frame.refraction : astro::defaultRefractionModel();
  // All parts of the key must match exactly, the time to the millisecond; the air is compared by
  // pointer and not by its contents.
  if (!newList && apparentTime_ == ms && apparentLatitude_ == frame.latitude && apparentLongitude_ == frame.longitude &&
      apparentAir_ == air) {
    return apparent_;
  }
  const std::vector<double> azAlt =
      astro::skyPointsAltAzAt(starPoints_, base::ZonedDateTime(frame.time), frame.latitude, frame.longitude);
  // Azimuth and altitude come by turns, so star 3 has its pair at 6 and 7. A star without a pair
  // stays at -90°, under the horizon, and the list keeps the catalogue's length.
  apparent_.assign(stars->size(), SkyDirection{0, -90});
  for (std::size_t i = 0; i < stars->size() && 2 * i + 1 < azAlt.size(); ++i) {
    const double altitude = azAlt[2 * i + 1];
    apparent_[i] = {azAlt[2 * i], altitude < kRefractedBelow ? altitude : astro::apparentFromTrue(*air, altitude)};
  }
  // The key is stored only after the list is filled, so it describes what the cache really holds.
  apparentTime_ = ms;
  apparentLatitude_ = frame.latitude;
  apparentLongitude_ = frame.longitude;
  apparentAir_ = air;
  return apparent_;
}

std::vector<SeenStar> SkyPainter::seenStars(const SkyPaintFrame& frame) {
  std::vector<SeenStar> seen;
  const std::shared_ptr<const std::vector<map::CatalogStar>> stars = map::loadedSkyStars();
  if (!stars) return seen;
  const std::vector<SkyDirection>& apparent = apparentDirections(frame);
  const double brightness = twilightSkyBrightness(frame.sunAltitude);
  for (std::size_t i = 0; i < apparent.size(); ++i) {
    // The air dims a star by where it really stands, whatever the turn.
    if (apparent[i].altitude < 0) continue;
    const std::optional<StarAppearance> look = starAppearance((*stars)[i].magnitude, apparent[i].altitude, brightness);
    if (!look) continue;
    const SkyDirection direction = turned(frame, apparent[i]);
    // The turn can carry a risen star below the horizon of the turned sky, hence the second test.
    if (direction.altitude < 0) continue;
    // A star that the view does not show stays in the list without a point, and paintStars()
    // passes over it.
    seen.push_back({.row = i,
                    .direction = direction,
                    .point = frame.project ? frame.project(direction.azimuth, direction.altitude) : std::nullopt,
                    .look = *look});
  }
  return seen;
}

void SkyPainter::paintStars(QPainter& canvas, const SkyPaintFrame& frame, bool stars, bool figures,
                            const FigureLineDrawing& lines) {
  const std::shared_ptr<const std::vector<map::CatalogStar>> catalogue = map::loadedSkyStars();
  if (!catalogue || (!stars && !figures)) return;
  const std::vector<SeenStar> seen = seenStars(frame);
  canvas.save();
  canvas.setRenderHint(QPainter::Antialiasing);
  if (figures) {
    // Figures join the stars of the list wherever they stand above the
    // horizon, seen by the eye or not.
    const std::vector<SkyDirection>& apparent = apparentDirections(frame);
    // Stars are projected when a line first needs them, and once only, as several lines may meet
    // in one star. `projected` also remembers the stars that gave no point.
    std::vector<std::optional<QPointF>> points(apparent.size());
    std::vector<bool> projected(apparent.size(), false);
    // The reference leads into `points`, which keeps its size, so `pa` stays valid while the other
    // end is worked out.
    const auto pointOf = [&](std::size_t i) -> const std::optional<QPointF>& {
      if (!projected[i]) {
        projected[i] = true;
        const SkyDirection direction = turned(frame, apparent[i]);
        if (direction.altitude >= 0 && frame.project) points[i] = frame.project(direction.azimuth, direction.altitude);
      }
      return points[i];
    };
    std::vector<std::pair<QPointF, QPointF>> segments;
    if (const auto figureLines = map::loadedSkySegments()) {
      for (const map::StarSegment& segment : *figureLines) {
        const auto a = static_cast<std::size_t>(segment[0]), b = static_cast<std::size_t>(segment[1]);
        // A negative index would become a huge number in the cast, so this one test refuses it as
        // well as an index past the end of the list.
        if (a >= apparent.size() || b >= apparent.size()) continue;
        const std::optional<QPointF>& pa = pointOf(a);
        if (!pa) continue;
        const std::optional<QPointF>& pb = pointOf(b);
        if (pb) segments.emplace_back(*pa, *pb);
      }
    }
    // The caller's own drawing gets the finished screen segments, even when there are none, and
    // has to set its own pen.
    if (lines) {
      lines(canvas, segments);
    } else {
      // One call for all: the raster engine starts its workers per call.
      std::vector<QLineF> drawn;
      drawn.reserve(segments.size());
      for (const auto& [a, b] : segments) drawn.emplace_back(a, b);
      canvas.setPen(QPen(QColor(150, 190, 255, 110), 1));
      canvas.drawLines(drawn.data(), static_cast<int>(drawn.size()));
    }
  }
  if (stars) {
    canvas.setPen(Qt::NoPen);
    const double width = frame.size.width(), height = frame.size.height();
    // Faintest first, so that a bright star's disc lies over its neighbours.
    for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
      if (!it->point) continue;
      const QPointF p = *it->point;
      const double r = it->look.radius;
      // The margin of one radius keeps a disc whose centre is just outside: with r = 2 a star at x
      // = -1 is drawn, one at x = -3 is not.
      if (p.x() < -r || p.y() < -r || p.x() > width + r || p.y() > height + r) continue;
      QColor colour = common::toQColor(common::starColorFromBV((*catalogue)[it->row].colourIndex));
      colour.setAlphaF(it->look.opacity);
      canvas.setBrush(colour);
      if (r <= kPolygonDiscRadius) {
        std::array<QPointF, kDiscCorners.size()> corners;
        for (std::size_t k = 0; k < corners.size(); ++k) corners[k] = p + kDiscCorners[k] * r;
        canvas.drawConvexPolygon(corners.data(), static_cast<int>(corners.size()));
      } else {
        canvas.drawEllipse(p, r, r);
      }
    }
  }
  canvas.restore();
}

// The distance range includes its lower end and leaves out its upper one, so calls for adjoining
// ranges at the same time never return a planet twice.
std::vector<SeenPlanet> SkyPainter::seenPlanets(const SkyPaintFrame& frame, double minDistance,
                                                double maxDistance) const {
  std::vector<SeenPlanet> seen;
  const astro::AstroTime time = astro::astroTimeFromEpochMillis(frame.time.millisecondsSinceEpoch());
  const double brightness = twilightSkyBrightness(frame.sunAltitude);
  const astro::RefractionModel& air = airOf(frame);
  for (const PlanetColour& planet : kPlanets) {
    // Asked for without refraction because the frame's own air is applied below; otherwise the
    // planet would be lifted twice.
    const auto [distance, horizontal] =
        astro::bodyHorizontalAt(planet.body, time, frame.latitude, frame.longitude, astro::Refraction::None);
    if (distance < minDistance || distance >= maxDistance || horizontal.altitude < kRefractedBelow) continue;
    const double altitude = astro::apparentFromTrue(air, horizontal.altitude);
    if (altitude < 0) continue;
    const double magnitude = astro::computeIllumination(planet.body, time).magnitude;
    // Only whether the planet can be seen counts here; paintPlanets() takes its size from the
    // magnitude.
    if (!starAppearance(magnitude, altitude, brightness)) continue;
    const SkyDirection direction = turned(frame, {horizontal.azimuth, altitude});
    if (direction.altitude < 0) continue;
    seen.push_back({.body = planet.body, .direction = direction, .distanceAu = distance, .magnitude = magnitude});
  }
  return seen;
}

void SkyPainter::paintPlanets(QPainter& canvas, const SkyPaintFrame& frame, const QWidget* view, double minDistance,
                              double maxDistance) const {
  const std::vector<SeenPlanet> seen = seenPlanets(frame, minDistance, maxDistance);
  if (seen.empty() || !frame.project) return;
  // Without a view there are no messages to name the planets from, but their discs are still
  // drawn.
  const std::shared_ptr<const common::AppLocalizations> catalogue = view ? common::appLocalizationsOf(view) : nullptr;
  canvas.save();
  canvas.setRenderHint(QPainter::Antialiasing);
  for (const SeenPlanet& planet : seen) {
    const std::optional<QPointF> point = frame.project(planet.direction.azimuth, planet.direction.altitude);
    if (!point || !common::isWithinExtendedBounds(point->x(), point->y(), frame.size.width(), frame.size.height())) {
      continue;
    }
    // A planet reads as a planet beside stars of its brightness: a size larger.
    const double radius = std::clamp(3.5 - 0.5 * planet.magnitude, 2.0, 5.5);
    const QColor colour = common::toQColor(common::starColorFromBV(colourIndexOf(planet.body)));
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(colour);
    // At magnitude 1 the radius is 3.5 - 0.5 = 3 px; it stops growing at 5.5 px from magnitude -4
    // and shrinking at 2 px from magnitude 3.
    canvas.drawEllipse(*point, radius, radius);
    if (catalogue && !panoramaCaptureInProgress()) {
      // The label's height is counted from the disc's upper edge, so a larger planet pushes its
      // name further up.
      common::paintTextLabel(
          canvas, view, QString::fromStdString(planetName(l10n::cards::Messages(*catalogue), planet.body)),
          common::LabelAlignment::centre, QColor(255, 255, 255, 210), point->x(), point->y() - radius - 9, 11);
    }
  }
  canvas.restore();
}

// Draws the disc directly when refraction leaves it round, and through drawRefractedDisc() when it
// is flattened. `shade` paints on top of the plain disc, with the origin at the disc's centre, and
// may be empty.
void SkyPainter::paintBodyDisc(QPainter& canvas, const SkyPaintFrame& frame, const SkyDirection& direction,
                               double diameter, std::optional<double> sizePx, const QColor& colour,
                               const std::function<void(QPainter&, double radiusPx)>& shade) {
  if (!frame.project) return;
  const std::optional<QPointF> centre = frame.project(direction.azimuth, direction.altitude);
  if (!centre || !common::isWithinExtendedBounds(centre->x(), centre->y(), frame.size.width(), frame.size.height())) {
    return;
  }
  // A given size replaces the angular one on screen only; the flattening below still goes by
  // `diameter`. Without it, a 0.5° disc at 40 px per degree gets a radius of 10 px.
  const double radiusPx = sizePx ? *sizePx / 2 : diameter / 2 * frame.pixelsPerDegree;
  // Painting around the origin lets the same function serve both the moved canvas and the
  // off-screen picture.
  const auto paintDisc = [&](QPainter& disc) {
    disc.setPen(Qt::NoPen);
    disc.setBrush(colour);
    disc.drawEllipse(QPointF(0, 0), radiusPx, radiusPx);
    if (shade) shade(disc, radiusPx);
  };
  const astro::RefractedDisc refracted = astro::refractedDisc(direction.altitude, diameter / 2, frame.refraction);
  if (astro::isDiscUndistorted(refracted)) {
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.translate(*centre);
    paintDisc(canvas);
    canvas.restore();
    return;
  }
  // Up on screen is where a point a little higher in the sky lands.
  const std::optional<QPointF> above = frame.project(direction.azimuth, direction.altitude + 0.5);
  // Screen y grows downwards, so this is straight up. It stays when the higher point has no
  // projection or falls onto the centre, where dividing by the length would give no direction.
  QPointF up(0, -1);
  if (above) {
    const QPointF d = *above - *centre;
    const double length = std::hypot(d.x(), d.y());
    if (length > 1e-9) up = d / length;
  }
  // The margin is 4 % of the disc's width plus 2 px: a radius of 10 px leaves 2.8 px around the
  // disc, and anything `shade` paints further out is cut off. The painter must be active, since
  // its device gives the pixel ratio.
  drawRefractedDisc(canvas, *centre, paintDisc, refracted, up, canvas.device()->devicePixelRatioF(), radiusPx,
                    0.04 * 2 * radiusPx + 2);
}

}  // namespace orvane::viewfinder
