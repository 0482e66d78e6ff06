/*
 * Carries out the choice of a sky-object hit by calling the effects in skyHitSelectionPort. A hit
 * is first shown in the way its kind needs, then its direction is computed for the planning time
 * and place, and last the view is turned there. Meteor showers take a separate path that ends with
 * a request to the ephemeris page. A hit without a direction is still shown; only the turning is
 * left out.
 */
#include "home/search/sky_objects/sky_hit_selection.h"

#include <utility>

#include "common/context/planning_context.h"
#include "home/search/sky_objects/ports.h"
#include "platform/core/log.h"

namespace orvane::home {
namespace {

// An empty member counts as "not shown", so no selection has an effect until the port can tell
// that the home page is in front.
bool homePageShown(const SkyHitSelectionPort& port) { return port.homePageShown && port.homePageShown(); }

std::optional<SkyDirection> planningDirectionOf(const SkyHitSelectionPort& port, const SkyObjectHit& hit) {
  const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  try {
    return skyHitPosition(hit, positions.time(), positions.latitude(), positions.longitude(), port.smallBodyPositions);
  } catch (const std::exception& error) {
    // A position that throws ends here as "no direction", so the selection already made stands and
    // the rest of the handler still runs.
    platform::logLine("Sky object " + hit.id + " has no direction: " + error.what());
    return std::nullopt;
  }
}

}  // namespace

QCoro::Task<> selectSkyHit(SkyObjectHit hit) {
  if (hit.meteorShower) {
    // The shower is copied out first, because `hit` is moved into the same call and its member
    // could not be relied on afterwards.
    const MeteorShower shower = *hit.meteorShower;
    co_await selectMeteorShowerHit(std::move(hit), shower);
    co_return;
  }
  const SkyHitSelectionPort& port = skyHitSelectionPort.get();
  if (!homePageShown(port)) co_return;
  if (hit.asteroid) {
    if (port.selectAsteroid) port.selectAsteroid(*hit.asteroid);
  } else if (hit.comet) {
    if (port.selectComet) port.selectComet(*hit.comet);
  } else if (hit.constellation) {
    if (port.showStarsAndConstellations) port.showStarsAndConstellations();
  } else if (!hit.skyObject) {
    // The port offers only a toggle, so the overlay must be known to be off first; toggling it
    // while on would hide it.
    if (port.sunMoonOverlayOff && port.sunMoonOverlayOff() && port.toggleSunMoonOverlay) port.toggleSunMoonOverlay();
  } else if (port.showSkyObjectOnMap) {
    co_await port.showSkyObjectOnMap(*hit.skyObject);
  }
  const std::optional<SkyDirection> direction = planningDirectionOf(port, hit);
  if (direction && port.aimViewfinderAt) co_await port.aimViewfinderAt(direction->azimuth, direction->altitude);
}

QCoro::Task<> selectMeteorShowerHit(SkyObjectHit hit, MeteorShower shower) {
  const SkyHitSelectionPort& port = skyHitSelectionPort.get();
  if (!homePageShown(port)) co_return;
  // The route is read before the camera is awaited, so the request names the route in which the
  // shower was chosen even if the user changes page meanwhile.
  const std::string route = port.homePageRoute ? port.homePageRoute() : std::string();
  const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  if (port.selectMeteorShower) port.selectMeteorShower(shower, positions.time().year());
  const std::optional<SkyDirection> direction = planningDirectionOf(port, hit);
  if (direction && port.aimCameraAt) co_await port.aimCameraAt(direction->azimuth, direction->altitude);
  // Sent whether or not a direction was found, and only after the camera call has finished.
  if (port.requestEphemerisFocus) port.requestEphemerisFocus(EphemerisFocusRequest{MeteorShowerFocus{shower}, route});
}

}  // namespace orvane::home
