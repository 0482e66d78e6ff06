/*
 * Connects the alignment finder to the viewfinder's camera pitch and to the shared sky search. A
 * date search turns the finder's body into a coarse target plus a set of sky kinds, wraps the
 * direction and its windows in a framing and starts the one SkySearchService instance. The
 * running, progress and stop callbacks then query or clear that same instance, so no search state
 * is kept here.
 */
#include "root/startup/install_alignment_run.h"

#include <QLocale>

#include "home/sky_search/sky_search_service.h"
#include "home/sky_search/terrain_horizon.h"
#include "planning/alignment/ports.h"
#include "viewfinder/overlays/home_map_camera_pitch.h"

namespace orvane::root {

namespace {

// Planets, stars, the Milky Way, comets and deep sky all become the sky target; skyKindsOf then
// tells them apart, so a new body has to be handled in both functions.
home::SkySearchTarget skySearchTargetOf(planning::AlignDatesBody body) {
  switch (body) {
    case planning::AlignDatesBody::sun:
      return home::SkySearchTarget::sun;
    case planning::AlignDatesBody::moon:
      return home::SkySearchTarget::moon;
    default:
      return home::SkySearchTarget::sky;
  }
}

// The one sky kind a dates body searches; none for the Sun and the Moon.
std::set<home::SkySearchSkyKind> skyKindsOf(planning::AlignDatesBody body) {
  switch (body) {
    case planning::AlignDatesBody::planets:
      return {home::SkySearchSkyKind::planets};
    case planning::AlignDatesBody::stars:
      return {home::SkySearchSkyKind::stars};
    case planning::AlignDatesBody::milkyWay:
      return {home::SkySearchSkyKind::milkyWay};
    case planning::AlignDatesBody::comets:
      return {home::SkySearchSkyKind::comets};
    case planning::AlignDatesBody::deepSky:
      return {home::SkySearchSkyKind::deepSky};
    case planning::AlignDatesBody::sun:
    case planning::AlignDatesBody::moon:
      break;
  }
  return {};
}

}  // namespace

void installAlignmentRunPorts() {
  planning::AlignmentRunPort run;
  run.setHomeMapCameraPitch = [](double pitchDeg) { viewfinder::setHomeMapCameraPitch(pitchDeg); };
  planning::alignmentRunPort.fill(std::move(run));
}

// Sets only the date search and terrain members and leaves the caller's other members as they are.
void fillAlignmentDateSearch(planning::AlignmentServicesPort& services) {
  services.startDatesSearch = [](planning::AlignDatesBody body, common::GeoPoint, double azimuth, double altitude,
                                 double azWindow, double elWindow) {
    const common::SkyFraming framing{azimuth, altitude, true, azWindow, elWindow, false};
    home::SkySearchStartOptions options;
    options.origin = home::SkySearchOrigin::alignPage;
    options.kinds = skyKindsOf(body);
    options.fixedObjectsWholeSpan = true;
    home::SkySearchService::instance().startSkySearch(QLocale().bcp47Name().toStdString(), skySearchTargetOf(body),
                                                      framing, options);
  };
  services.datesSearchRunning = [] {
    // The service is shared, so a search with another origin does not count as running here. With
    // the alignPage origin, a target and no error, progress 0.4 counts as running and 1.0 as
    // finished.
    const auto& search = home::SkySearchService::instance();
    return search.origin() == home::SkySearchOrigin::alignPage && search.target().has_value() &&
           search.progress() < 1.0 && !search.errorText();
  };
  services.datesSearchProgress = [] { return home::SkySearchService::instance().progress(); };
  services.stopDatesSearch = [] { home::SkySearchService::instance().clearSkySearch(); };
  services.terrainHorizonToward = [](common::GeoPoint point, double eyeHeight, double bearing, double maxDistance) {
    return home::terrainHorizonToward(point, eyeHeight, bearing, maxDistance);
  };
}

}  // namespace orvane::root
