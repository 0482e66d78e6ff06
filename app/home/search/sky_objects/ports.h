#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

#include "common/state/core/port_registry.h"
#include "home/search/sky_objects/core/sky_object_hit.h"
#include "home/search/sky_objects/core/sky_search_names.h"

namespace orvane::home {

// The catalogues and name tables the sky-object search reads beyond the star
// list. A member left empty: that catalogue is empty (its finder finds only
// the Sun, the Moon, the planets and the Milky-Way core) and names stay in
// English and catalogue form.
struct SkyObjectSearchCataloguePort {
  std::function<QCoro::Task<std::vector<DeepSkyObject>>()> loadDeepSkyCatalogue{};
  std::function<QCoro::Task<std::vector<SmallBodyElements>>()> loadAsteroidCatalogue{};
  // The element records of the packaged comet list, each once.
  std::function<QCoro::Task<std::vector<CometElementRecord>>()> loadCometElements{};
  std::function<SkySearchNames()> names{};
};
inline common::Port<SkyObjectSearchCataloguePort> skyObjectSearchCataloguePort{
    "home/search/sky_objects/SkyObjectSearchCatalogue", common::PortNeed::optional};

}  // namespace orvane::home

#include <optional>
#include <string>

#include "home/search/sky_objects/core/sky_hit_position.h"

namespace orvane::home {

// A request to the ephemeris page to open its meteor section on a shower,
// made in the page route `route`; the page takes it only while it is shown
// in that same route.
struct MeteorShowerFocus {
  MeteorShower shower;
};
struct EphemerisFocusRequest {
  MeteorShowerFocus payload;
  std::string route;
};

// What showing a chosen sky object needs of the home page, the sky views and
// their overlays. A member left empty skips that effect (the direction is
// still aimed at when the aiming members are filled).
struct SkyHitSelectionPort {
  std::function<bool()> homePageShown{};
  std::function<std::string()> homePageRoute{};
  std::function<void(const SmallBodyElements& asteroid)> selectAsteroid{};
  // Selects the comet and sets the comet overlay mode to "selected".
  std::function<void(const CometSearchRecord& comet)> selectComet{};
  // Switches the "stars" and "constellations" overlay items on.
  std::function<void()> showStarsAndConstellations{};
  std::function<bool()> sunMoonOverlayOff{};
  std::function<void()> toggleSunMoonOverlay{};
  std::function<QCoro::Task<>(const SkyObjectEntry& entry)> showSkyObjectOnMap{};
  // Turns the viewfinder (clearing the selections) or the shared camera direction.
  std::function<QCoro::Task<>(double azimuth, double altitude)> aimViewfinderAt{};
  std::function<QCoro::Task<>(double azimuth, double altitude)> aimCameraAt{};
  // Selects the shower with the year for the meteor views and sets the meteor
  // overlay mode to "selected".
  std::function<void(const MeteorShower& shower, int year)> selectMeteorShower{};
  std::function<void(const EphemerisFocusRequest& request)> requestEphemerisFocus{};
  SmallBodyPositions smallBodyPositions{};
};
inline common::Port<SkyHitSelectionPort> skyHitSelectionPort{"home/search/sky_objects/SkyHitSelection",
                                                              common::PortNeed::optional};

}  // namespace orvane::home
