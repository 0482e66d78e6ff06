/*
 * Gives the home map's sky selection port its star and deep-sky markers, and the sources that tell
 * of selection changes. The markers are worked out from the current observer and selection at each
 * call, so nothing is cached here.
 */
#include "root/startup/install_planning_sky_targets.h"

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/settings/theme_state.h"
#include "map/painters/core/sky_overlay_selection.h"
#include "map/painters/ports.h"
#include "map/painters/sky_markers.h"
#include "planning/deep_sky/constellation_selection.h"
#include "planning/deep_sky/deep_sky_selection.h"
#include "planning/deep_sky/deep_sky_sky_markers.h"
#include "planning/ephemeris/astro/astro_target_slots.h"

namespace orvane::root {
namespace {

// With no constellation selected the label stays empty and is passed on as such. The observer's
// time is converted to the selected time zone first.
std::vector<map::SkyMarker> starMarkers() {
  const map::SkyObserver observer = map::currentSkyObserver();
  std::optional<map::SelectedConstellationLabel> label;
  // The constellation is placed at its target position (its brightest star).
  if (const auto constellation = planning::currentConstellationSelection()) {
    // The right ascension is handed over in hours, not degrees.
    label = map::SelectedConstellationLabel{constellation->raHours, constellation->declination};
  }
  // No feature holds a selected single star yet: only the constellation.
  return map::selectedStarAndConstellation(std::nullopt, label, platform::toSelectedTimeZone(observer.time),
                                           observer.latitude, observer.longitude,
                                           common::currentPalette().accent.value);
}

}  // namespace

void installPlanningSkyTargets() {
  map::HomeMapSkySelectionPort sky =
      map::homeMapSkySelectionPort.filled() ? map::homeMapSkySelectionPort.get() : map::HomeMapSkySelectionPort{};
  // Replaces an earlier star marker function, while the change sources below are added to those
  // already there.
  sky.starMarkers = starMarkers;
  sky.deepSkyMarkers = [] { return planning::buildDeepSkyMarkers(map::currentSkyObserver()); };
  // The port keeps bare pointers, so these sources must outlive it. Running this step twice would
  // list each source twice.
  for (platform::Listenable* source : std::initializer_list<platform::Listenable*>{
           &planning::selectedConstellation(), &planning::selectedDeepSkyObject(),
           &planning::AstroTargetSlots::instance().changes()}) {
    sky.selectionChanges.push_back(source);
  }
  map::homeMapSkySelectionPort.fill(std::move(sky));
}

}  // namespace orvane::root
