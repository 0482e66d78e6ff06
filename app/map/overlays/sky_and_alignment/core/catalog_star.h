#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace orvane::map {

// One star of the packaged bright-star list, in the list's row order.
struct CatalogStar {
  double rightAscension = 0;  // hours
  double declination = 0;     // degrees
  double magnitude = 0;
  double colourIndex = 0.65;  // B-V; the list's default for rows that give none
  std::optional<std::string> name;
  int hipparcos = 0;  // the Hipparcos number, 0 when the list gives none
  double extraA = 0;  // the row's fifth and sixth numbers, 0 when absent
  double extraB = 0;
  bool operator==(const CatalogStar&) const = default;
};

// A figure line between two stars, by their indices in the star list.
using StarSegment = std::array<int, 2>;

// A closed outline on the sky: (right ascension, declination) points in
// degrees, J2000.
using SkyOutlineRing = std::vector<std::array<double, 2>>;

// The decoded star list, its figure lines and the Milky Way's outline in its
// brightness steps, faintest first (each step the rings of its area).
struct SkyCatalogue {
  std::vector<CatalogStar> stars;
  std::vector<StarSegment> segments;
  std::vector<std::vector<SkyOutlineRing>> milkyWay;
};

}  // namespace orvane::map
