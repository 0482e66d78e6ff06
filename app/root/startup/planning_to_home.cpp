#include "root/startup/planning_to_home.h"

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "home/date_time/day_events/followed_sky_target.h"
#include "home/date_time/day_events/ports.h"
#include "planning/comets_meteors/comet_selection.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"
#include "planning/deep_sky/deep_sky_selection.h"
#include "planning/meteors/core/active_meteor_showers.h"
#include "planning/meteors/core/meteor_rate_model.h"
#include "planning/meteors/meteor_sky_selection.h"

namespace orvane::root {
namespace {

// The selected deep-sky object while its kind is shown, labelled with its
// first alias (else its id).
std::optional<home::FollowedSkySelection> followedDeepSkyObject() {
  const planning::DeepSkySelectionState selection = planning::currentDeepSkySelection();
  if (!selection.object || !selection.flag) return std::nullopt;
  const common::DeepSkyObject& object = *selection.object;
  return home::equatorialSelection(object.id, home::deepSkyLabel(object.id, object.aliases), object.raDeg,
                                   object.decDeg);
}

// The comet the date-time panel follows: the one selected for the sky views.
std::optional<home::FollowedSkySelection> followedComet() {
  const std::optional<planning::CometEntry>& comet = planning::selectedComet().value();
  if (!planning::cometSelection().value() || !comet) return std::nullopt;
  return home::FollowedSkySelection{
      .id = comet->shortName,
      .label = comet->shortName,
      .positionAt = [comet = *comet](const base::DateTime& instant, double latitude,
                                     double longitude) -> std::optional<home::HorizontalPosition> {
        const std::optional<planning::CometSkyState> sky = planning::minorBodyHorizontalPosition(
            comet, platform::toSelectedTimeZone(instant), latitude, longitude);
        if (!sky) return std::nullopt;
        return home::HorizontalPosition{.altitude = sky->altitude, .azimuth = sky->azimuth};
      }};
}

// The date-time panel follows the selected shower's radiant while the meteor
// panel shows it, labelled with the shower's IAU code.
std::optional<home::FollowedSkySelection> followedShower() {
  const planning::MeteorShowerRecord* shower = planning::selectedMeteorShower();
  if (!shower || !planning::meteorSkySelection().panelOpen.value()) return std::nullopt;
  return home::FollowedSkySelection{
      .id = shower->code,
      .label = shower->code,
      .positionAt = [shower](const base::DateTime& instant, double latitude,
                             double longitude) -> std::optional<home::HorizontalPosition> {
        const astro::AltAz radiant = planning::computeRadiantPosition(*shower, instant, latitude, longitude);
        return home::HorizontalPosition{.altitude = radiant.altitude, .azimuth = radiant.azimuth};
      }};
}

}  // namespace

void connectPlanningToHome() {
  home::datePanelSkySelectionPort.fill({
      .selection = [](home::FollowedSkyKind kind) -> std::optional<home::FollowedSkySelection> {
        switch (kind) {
          case home::FollowedSkyKind::deepSky:
            return followedDeepSkyObject();
          case home::FollowedSkyKind::comet:
            return followedComet();
          case home::FollowedSkyKind::meteorShower:
            return followedShower();
          case home::FollowedSkyKind::planet:
          case home::FollowedSkyKind::asteroid:
          case home::FollowedSkyKind::star:
          case home::FollowedSkyKind::constellation:
            return std::nullopt;
        }
        return std::nullopt;
      },
  });
}

}  // namespace orvane::root
