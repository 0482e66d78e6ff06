#include "planning/milky_way/core/dome_figure_stars.h"

#include "planning/milky_way/core/sky_dome_geometry.h"

namespace orvane::planning {

DomeFigureStars domeFigureStars(const std::vector<map::CatalogStar>& stars, const std::vector<map::StarSegment>& segments,
                                const HorizonStarFrame& frame, common::PlanePoint centre, double radius) {
  // Only the figure stars are drawn, so only they are placed.
  std::vector<std::optional<common::PlanePoint>> points(stars.size());
  std::vector<bool> placed(stars.size(), false);
  std::vector<int> remembered;
  const auto pointOf = [&](int i) {
    if (!placed[i]) {
      const astro::AltAz altAz = frame.altAzOf(stars[i].rightAscension, stars[i].declination);
      points[i] = domePoint(centre, radius, altAz.altitude, altAz.azimuth);
      placed[i] = true;
      remembered.push_back(i);
    }
    return points[i];
  };
  DomeFigureStars figures;
  const auto count = static_cast<int>(stars.size());
  for (const map::StarSegment& segment : segments) {
    if (segment[0] < 0 || segment[1] < 0 || segment[0] >= count || segment[1] >= count) continue;
    const auto a = pointOf(segment[0]);
    const auto b = pointOf(segment[1]);
    if (a && b) figures.lines.push_back({*a, *b});
  }
  for (int i : remembered) {
    if (points[i]) {
      figures.stars.push_back(
          {.at = *points[i], .radius = domeStarRadius(stars[i].magnitude), .colourIndex = stars[i].colourIndex});
    }
  }
  return figures;
}

}  // namespace orvane::planning
