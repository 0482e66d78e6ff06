/*
 * Supplies the viewfinder with meteor radiants and shower names, and the Astro tab with single
 * names. Each request for radiants reads the planning place and time anew, picks the showers by
 * mode and turns each into a code with an azimuth and an altitude. Both ports are read, changed
 * and filled again, so hooks set earlier stay.
 */
#include "root/startup/install_viewfinder_meteor_showers.h"

#include "common/context/planning_context.h"
#include "planning/ephemeris/astro/ports.h"
#include "planning/meteors/core/active_meteor_showers.h"
#include "planning/meteors/core/meteor_shower_names.h"
#include "viewfinder/overlays/ports.h"

namespace orvane::root {
namespace {

// The code goes along with the position because it is the key by which a shower's name is looked
// up.
viewfinder::MeteorRadiant radiantOf(const planning::MeteorShowerRecord& shower, const astro::AltAz& position) {
  return {.code = shower.code, .azimuth = position.azimuth, .altitude = position.altitude};
}

std::vector<viewfinder::MeteorRadiant> showersFor(viewfinder::MeteorOverlayMode mode) {
  common::PlanningContext& context = common::PlanningContext::instance();
  const std::optional<common::GeoPoint> place = context.place().value();
  // Azimuth and altitude depend on where the observer stands, so without a planning place the list
  // is empty in every mode.
  if (!place) return {};
  // Taken once, so that all radiants of one answer belong to the same moment.
  const base::DateTime time = context.currentPlanningTime();
  std::vector<viewfinder::MeteorRadiant> radiants;
  switch (mode) {
    case viewfinder::MeteorOverlayMode::active:
      for (const planning::ActiveMeteorShower& active :
           planning::activeMeteorShowers(time, place->latitude, place->longitude)) {
        // The active list already carries each radiant's position, so nothing is computed again
        // here.
        radiants.push_back(radiantOf(*active.shower, active.radiant));
      }
      break;
    case viewfinder::MeteorOverlayMode::all:
      for (const planning::MeteorShowerRecord& shower : planning::meteorShowerTable()) {
        // The table's showers come without a position, so each is computed here. Nothing is
        // filtered by activity or altitude, so radiants below the horizon are in the list too.
        radiants.push_back(
            radiantOf(shower, planning::computeRadiantPosition(shower, time, place->latitude, place->longitude)));
      }
      break;
    // The shower chosen in the meteor view is that view's to give; it is not here yet.
    case viewfinder::MeteorOverlayMode::selected:
    case viewfinder::MeteorOverlayMode::off:
      break;
  }
  return radiants;
}

}  // namespace

void installViewfinderMeteorShowerPorts() {
  viewfinder::OverlaysMeteorShowersPort port = viewfinder::overlaysMeteorShowersPort.filled()
                                                   ? viewfinder::overlaysMeteorShowersPort.get()
                                                   : viewfinder::OverlaysMeteorShowersPort{};
  port.viewfinderMeteorShowers = showersFor;
  // The return type is written out to hand on a reference; left to deduction, the lambda would
  // copy the tables at each call.
  port.meteorShowerNames = []() -> const viewfinder::MeteorShowerNameTables& {
    return planning::meteorShowerNameTable();
  };
  viewfinder::overlaysMeteorShowersPort.fill(std::move(port));

  planning::AstroTabFeatures astro =
      planning::astroTabFeaturesPort.filled() ? planning::astroTabFeaturesPort.get() : planning::AstroTabFeatures{};
  astro.meteorShowerName = [](const std::string& code, const std::string& localeName) {
    return planning::meteorShowerName(code, localeName);
  };
  planning::astroTabFeaturesPort.fill(std::move(astro));
}

}  // namespace orvane::root
