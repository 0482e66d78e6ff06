/*
 * Turns a constellation's star lines into a small drawing in separate passes: a filter that also
 * gathers the indices of the stars still in use, a centre taken from those stars, a projection
 * about it, and a rescale to the bounding box. The centre needs the finished filter and the box
 * needs every projected point, so the passes must stay in this order. No state is kept between
 * calls.
 */
#include "planning/deep_sky/core/constellation_figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "astronomy/engine/constellation.h"

namespace orvane::planning {
namespace {

struct Direction {
  double ra;   // radians
  double dec;  // radians
};

Direction directionOf(const FigureStar& star) {
  return {star.raHours * std::numbers::pi / 12, star.declination * std::numbers::pi / 180};
}

FigurePoint project(const Direction& centre, const Direction& point) {
  const double delta = point.ra - centre.ra;
  // The denominator is 1 plus the cosine of the angular distance from the centre: k is 1 at the
  // centre, 2 at 90 degrees away, and unbounded towards the opposite point of the sky.
  const double k = 2 / (1 + std::sin(centre.dec) * std::sin(point.dec) +
                        std::cos(centre.dec) * std::cos(point.dec) * std::cos(delta));
  return {-k * std::cos(point.dec) * std::sin(delta),
          -k * (std::cos(centre.dec) * std::sin(point.dec) -
                std::sin(centre.dec) * std::cos(point.dec) * std::cos(delta))};
}

// std::fmod keeps the sign of the value, so -8 over 24 stays -8 until the period is added to give
// 16.
double positiveModulo(double value, double period) {
  const double reduced = std::fmod(value, period);
  return reduced < 0 ? reduced + period : reduced;
}

}  // namespace

double figureMidpointRa(double raA, double raB) {
  // The signed short difference, shifted by 12 to stay positive. For 23 h and 3 h, d is 16, half
  // of 16 - 12 is 2, and 23 + 2 wraps to 1 h. At exactly 12 h apart the order of the arguments
  // decides: 0 and 12 give 18, 12 and 0 give 6.
  const double d = positiveModulo(raB - raA + 12, 24);
  return positiveModulo(raA + (d - 12) / 2 + 24, 24);
}

std::vector<FigureSegment> computeConstellationFigure(std::span<const FigureStar> stars,
                                                      std::span<const FigureLine> lines,
                                                      std::string_view abbreviation) {
  const auto inList = [&](int index) { return index >= 0 && static_cast<std::size_t>(index) < stars.size(); };
  std::vector<FigureLine> kept;
  // A set, so a star shared by several lines weighs once in the centre.
  std::set<int> used;
  for (const FigureLine& line : lines) {
    if (!inList(line[0]) || !inList(line[1])) continue;
    const FigureStar& a = stars[static_cast<std::size_t>(line[0])];
    const FigureStar& b = stars[static_cast<std::size_t>(line[1])];
    const double midRa = figureMidpointRa(a.raHours, b.raHours);
    const double midDec = (a.declination + b.declination) / 2;
    if (!std::isfinite(midRa) || !std::isfinite(midDec) || std::fabs(midDec) > 90) continue;
    if (astro::constellationAt(midRa, midDec).symbol != abbreviation) continue;
    kept.push_back(line);
    used.insert(line[0]);
    used.insert(line[1]);
  }
  if (kept.empty()) return {};

  // Unit vectors are summed because averaging hours breaks at the seam: 23 h and 1 h would average
  // to 12 h instead of 0 h.
  double x = 0, y = 0, z = 0;
  for (int index : used) {
    const Direction d = directionOf(stars[static_cast<std::size_t>(index)]);
    x += std::cos(d.dec) * std::cos(d.ra);
    y += std::cos(d.dec) * std::sin(d.ra);
    z += std::sin(d.dec);
  }
  const Direction centre{std::atan2(y, x), std::atan2(z, std::hypot(x, y))};

  std::vector<FigureSegment> segments;
  segments.reserve(kept.size());
  for (const FigureLine& line : kept) {
    segments.push_back({project(centre, directionOf(stars[static_cast<std::size_t>(line[0])])),
                        project(centre, directionOf(stars[static_cast<std::size_t>(line[1])]))});
  }
  // Reading the first segment relies on the early return for an empty list above.
  double minX = segments[0].a.x, maxX = minX, minY = segments[0].a.y, maxY = minY;
  for (const FigureSegment& s : segments) {
    for (const FigurePoint& p : {s.a, s.b}) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  // One divisor for both axes keeps the proportions: a box 4 wide and 2 high fills x from 0 to 1
  // and y from 0.25 to 0.75.
  const double size = std::max(maxX - minX, maxY - minY);
  const double centreX = (minX + maxX) / 2, centreY = (minY + maxY) / 2;
  const auto place = [&](FigurePoint p) {
    if (size == 0) return FigurePoint{0.5, 0.5};
    return FigurePoint{(p.x - centreX) / size + 0.5, (p.y - centreY) / size + 0.5};
  };
  for (FigureSegment& s : segments) s = {place(s.a), place(s.b)};
  return segments;
}

}  // namespace orvane::planning
