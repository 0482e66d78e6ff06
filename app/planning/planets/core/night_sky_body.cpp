/*
 * Holds the fixed table of bodies whose order also sets the order of the night chart's rows.
 */
#include "planning/planets/core/night_sky_body.h"

namespace orvane::planning {

const std::array<NightSkyBody, kNightSkyBodyCount>& nightSkyBodies() {
  using astro::Body;
  // An entry missing here would still compile, leaving a default one: the Moon with an empty name.
  static const std::array<NightSkyBody, kNightSkyBodyCount> kBodies = {{
      {Body::Moon, "Moon", std::nullopt},
      {Body::Mercury, "Mercury", BodyColour{69, 192, 214}},
      {Body::Venus, "Venus", BodyColour{242, 201, 76}},
      {Body::Mars, "Mars", BodyColour{224, 73, 46}},
      {Body::Jupiter, "Jupiter", BodyColour{158, 107, 63}},
      {Body::Saturn, "Saturn", BodyColour{199, 154, 91}},
      {Body::Uranus, "Uranus", BodyColour{159, 224, 218}},
      {Body::Neptune, "Neptune", BodyColour{59, 111, 212}},
  }};
  return kBodies;
}

}  // namespace orvane::planning
