/*
 * Fills two ports of the alignment finder with functions of the home shell: one sets the map
 * camera's pitch, the other runs date searches and finds the terrain horizon. The date-search
 * callbacks all work on the one shared sky search service, so they tell the finder's own search
 * from others by its origin. The services port is shared with other areas, so its present content
 * is read, extended and put back.
 */
#include "home/sky_search/alignment_search_registration.h"

#include <QLocale>

#include "home/sky_search/sky_search_service.h"
#include "home/sky_search/terrain_horizon.h"
#include "planning/alignment/ports.h"
#include "viewfinder/overlays/home_map_camera_pitch.h"

namespace orvane::home {

namespace {

// Bodies other than the Sun and the Moon share one target here; skyKindsOf then narrows the search
// to the wanted kind.
SkySearchTarget skySearchTargetOf(planning::AlignDatesBody body) {
  switch (body) {
    case planning::AlignDatesBody::sun:
      return SkySearchTarget::sun;
    case planning::AlignDatesBody::moon:
      return SkySearchTarget::moon;
    default:
      return SkySearchTarget::sky;
  }
}

// The one sky kind a dates body searches; none for the Sun and the Moon.
std::set<SkySearchSkyKind> skyKindsOf(planning::AlignDatesBody body) {
  switch (body) {
    case planning::AlignDatesBody::planets:
      return {SkySearchSkyKind::planets};
    case planning::AlignDatesBody::stars:
      return {SkySearchSkyKind::stars};
    case planning::AlignDatesBody::milkyWay:
      return {SkySearchSkyKind::milkyWay};
    case planning::AlignDatesBody::comets:
      return {SkySearchSkyKind::comets};
    case planning::AlignDatesBody::deepSky:
      return {SkySearchSkyKind::deepSky};
    // Listing these two instead of using a default lets a compiler with switch warnings point here
    // when a body is added to the enum.
    case planning::AlignDatesBody::sun:
    case planning::AlignDatesBody::moon:
      break;
  }
  return {};
}

}  // namespace

void registerAlignmentSearch() {
  planning::AlignmentRunPort run;
  run.setHomeMapCameraPitch = [](double pitchDeg) { viewfinder::setHomeMapCameraPitch(pitchDeg); };
  planning::alignmentRunPort.fill(std::move(run));
  // The finder's other services are the planning area's and others', which add theirs to what they find.
  planning::AlignmentServicesPort services = planning::alignmentServicesPort.filled()
                                                 ? planning::alignmentServicesPort.get()
                                                 : planning::AlignmentServicesPort{};
  services.startDatesSearch = [](planning::AlignDatesBody body, common::GeoPoint, double azimuth, double altitude,
                                 double azWindow, double elWindow) {
    const common::SkyFraming framing{azimuth, altitude, true, azWindow, elWindow, false};
    SkySearchStartOptions options;
    options.origin = SkySearchOrigin::alignPage;
    options.kinds = skyKindsOf(body);
    options.fixedObjectsWholeSpan = true;
    // The locale is read at each start, so a changed default locale takes effect with the next
    // search.
    SkySearchService::instance().startSkySearch(QLocale().bcp47Name().toStdString(), skySearchTargetOf(body), framing,
                                                options);
  };
  services.datesSearchRunning = [] {
    const auto& search = SkySearchService::instance();
    // All four conditions must hold. A search begun elsewhere does not count, nor does a cleared
    // one without a target, and one that stopped at 0.4 with an error is reported as not running.
    return search.origin() == SkySearchOrigin::alignPage && search.target().has_value() && search.progress() < 1.0 &&
           !search.errorText();
  };
  services.datesSearchProgress = [] { return SkySearchService::instance().progress(); };
  services.stopDatesSearch = [] { SkySearchService::instance().clearSkySearch(); };
  services.terrainHorizonToward = [](common::GeoPoint point, double eyeHeight, double bearing, double maxDistance) {
    return terrainHorizonToward(point, eyeHeight, bearing, maxDistance);
  };
  // Services set by others go back as they were found. The members above must be assigned before
  // this line, because the local copy is moved away here.
  planning::alignmentServicesPort.fill(std::move(services));
}

}  // namespace orvane::home
