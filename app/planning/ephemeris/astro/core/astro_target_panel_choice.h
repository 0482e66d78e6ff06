#pragma once

#include <optional>
#include <string>

namespace orvane::planning {

// The five kinds of astro target a user can put on the map.
enum class AstroTargetKind { planets, stars, constellations, deepSky, asteroids };

// Per kind: shown on the map, and whether an item is chosen.
struct AstroTargetFlags {
  bool planetsShown = false;
  bool planetChosen = false;
  bool starsShown = false;
  bool starChosen = false;
  bool constellationsShown = false;
  bool constellationChosen = false;
  bool deepSkyShown = false;
  bool deepSkyChosen = false;
  std::optional<std::string> deepSkyListMode{};  // "night" or "catalog"
  bool asteroidsShown = false;
  bool asteroidChosen = false;
};

// What the astro-target panel shows.
enum class AstroTargetPanelView { planet, star, constellation, nightDeepSky, deepSkyCatalogue, asteroid, list };

// The first kind both shown and chosen, in the order planets, stars,
// constellations, deep sky (night list mode: tonight's view, else the
// catalogue), asteroids; the list of all kinds when none is.
AstroTargetPanelView chooseAstroTargetPanelView(const AstroTargetFlags& flags);

// The page's astro-target-on-map flag.
bool anyAstroTargetOnMap(const AstroTargetFlags& flags);

}  // namespace orvane::planning
