/*
 * Connects the selection handler's port to the map camera, the viewfinder and the planning and
 * weather ephemerides. The adapters translate between the search's records and the types those
 * modules take: comet elements are rebuilt as a CometEntry, and positions are repacked as the
 * search's direction types. The comet adapter is used both for selecting a comet and for finding
 * its direction, so both work from the same orbit. Registration adds to what the port already
 * holds.
 */
#include "home/search/sky_objects/sky_hit_selection_registration.h"

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "home/search/sky_objects/ports.h"
#include "map/overlays/sky_and_alignment/sky_object_entries.h"
#include "map/pins/home_map_pin_settings.h"
#include "planning/comets_meteors/comet_selection.h"
#include "planning/comets_meteors/core/built_in_comets.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"
#include "weather/bodies/core/small_body_position.h"

namespace orvane::home {
namespace {

QCoro::Task<> aimSharedCamera(double azimuth, double altitude) {
  co_await map::homeMapPinSettings().aimCameraAt(azimuth, altitude);
}

// A comet the search found, as the comet views take it.
planning::CometEntry cometEntryOf(const CometSearchRecord& comet) {
  const CometElementRecord& r = comet.record;
  planning::CometOrbitalElements elements;
  // Copied field by field without conversion: the times stay Julian dates, the distance stays in
  // au and the angles in degrees.
  elements.orbit = {.perihelionTime = r.perihelionTimeJd,
                    .perihelionDistance = r.perihelionDistanceAu,
                    .eccentricity = r.eccentricity,
                    .argumentOfPerihelion = r.perihelionArgumentDeg,
                    .ascendingNode = r.nodeDeg,
                    .inclination = r.inclinationDeg};
  elements.m1 = comet.m1;
  elements.k1 = comet.k1;
  elements.fullName = comet.fullName;
  return planning::cometEntryFromElements(elements);
}

// A found comet becomes the comet the sky views and the date-time panel follow.
void selectFoundComet(const CometSearchRecord& comet) {
  // The comet is set before the flag, so whatever reacts to the flag already reads the new comet.
  planning::selectedComet().setValue(cometEntryOf(comet));
  planning::cometSelection().setValue(true);
}

std::optional<common::SkyDirection> foundCometDirection(const CometSearchRecord& comet,
                                                        const base::DateTime& time, double latitude,
                                                        double longitude) {
  const std::optional<planning::CometSkyState> sky = planning::minorBodyHorizontalPosition(
      cometEntryOf(comet), platform::toSelectedTimeZone(time), latitude, longitude);
  // Without an ephemeris result the comet has no direction, and the caller leaves the view where
  // it is.
  if (!sky) return std::nullopt;
  return common::SkyDirection{.azimuth = sky->azimuth, .altitude = sky->altitude};
}

std::optional<EquatorialPosition> foundAsteroidPosition(const SmallBodyElements& asteroid,
                                                              const base::DateTime& time) {
  const weather::SmallBodyPosition position = weather::computeSmallBodyPosition(asteroid, time);
  return EquatorialPosition{.raDeg = position.rightAscension, .decDeg = position.declination};
}

}  // namespace

void registerSkyHitSelection() {
  // Whether the home page is in front, and its route, are the root's, which adds them to what it finds.
  SkyHitSelectionPort port = skyHitSelectionPort.filled() ? skyHitSelectionPort.get() : SkyHitSelectionPort{};
  port.selectComet = selectFoundComet;
  port.showSkyObjectOnMap = [](const SkyObjectEntry& entry) -> QCoro::Task<> {
    // The viewfinder layers read right ascension in hours.
    SkyObjectEntry inHours = entry;
    // 15 degrees make one hour, so 150 degrees become 10 hours. The division works on a copy, and
    // the caller's entry stays in degrees.
    inHours.ra /= 15.0;
    co_await map::revealSkyObjectInViewfinder(inHours);
  };
  port.aimViewfinderAt = aimSharedCamera;
  port.aimCameraAt = aimSharedCamera;
  port.smallBodyPositions = {.asteroid = foundAsteroidPosition, .comet = foundCometDirection};
  skyHitSelectionPort.fill(std::move(port));
}

}  // namespace orvane::home
