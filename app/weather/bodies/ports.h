#pragma once

#include <functional>
#include <optional>
#include <string>

class QObject;

#include "common/state/core/port_registry.h"
#include "weather/bodies/core/small_body_elements.h"

namespace orvane::weather {

// What the asteroid catalogue needs of the home workspace that hosts the
// cards: whether it hosts them now, its asteroid sky target and a way to aim
// the camera. Optional: while a member is empty the catalogue acts as a card
// page of its own (a row tap expands the row; no target summary; the Alt / Az
// cell of the summary is not tappable).
struct BodiesHomeSkyTargetPort {
  std::function<bool()> catalogueHostedInHome{};
  // The asteroid chosen as the home sky target, and whether it is the active target.
  std::function<std::optional<SmallBodyElements>()> skyTargetAsteroid{};
  std::function<bool()> skyTargetAsteroidActive{};
  // Makes the asteroid the home sky target and the asteroid target active.
  std::function<void(const SmallBodyElements& asteroid)> selectSkyTargetAsteroid{};
  std::function<void(double azimuth, double altitude)> aimCameraAt{};
};
inline common::Port<BodiesHomeSkyTargetPort> bodiesHomeSkyTargetPort{"weather/bodies/BodiesHomeSkyTargetPort",
                                                                      common::PortNeed::optional};

// The sky-name tables of the deep-sky catalogue, which may translate the
// names of well-known asteroids. Optional: while empty an asteroid shows its
// catalogue name.
struct BodiesSkyNamesPort {
  // The name under `key` in the view's language, else `fallback`.
  std::function<std::string(const QObject* view, const std::string& key, const std::string& fallback)>
      localizedSkyName{};
};
inline common::Port<BodiesSkyNamesPort> bodiesSkyNamesPort{"weather/bodies/BodiesSkyNamesPort",
                                                            common::PortNeed::optional};

}  // namespace orvane::weather
