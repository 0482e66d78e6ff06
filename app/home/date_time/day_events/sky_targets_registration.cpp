/*
 * Connects the deep-sky, comet and meteor tools to the date-time panel by filling its selection
 * port with one callback. Nothing is read at registration: each call looks at the tools' current
 * state, and the helper for the requested kind answers none unless an object is selected and its
 * display is on. Otherwise it returns an identifier, a label and a closure that computes the
 * position when the panel asks.
 */
#include "home/date_time/day_events/sky_targets_registration.h"

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "home/date_time/day_events/followed_sky_target.h"
#include "home/date_time/day_events/ports.h"
#include "planning/comets_meteors/comet_selection.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"
#include "planning/deep_sky/deep_sky_selection.h"
#include "planning/meteors/core/active_meteor_showers.h"
#include "planning/meteors/core/meteor_rate_model.h"
#include "planning/meteors/meteor_sky_selection.h"

namespace orvane::home {
namespace {

// The selected deep-sky object while its kind is shown, labelled with its
// first alias (else its id).
std::optional<FollowedSkySelection> followedDeepSkyObject() {
  const planning::DeepSkySelectionState selection = planning::currentDeepSkySelection();
  if (!selection.object || !selection.flag) return std::nullopt;
  const common::DeepSkyObject& object = *selection.object;
  // The coordinates are passed by value, so the resulting closure keeps its position when another
  // object is selected later.
  return equatorialSelection(object.id, deepSkyLabel(object.id, object.aliases), object.raDeg,
                                   object.decDeg);
}

// The comet the date-time panel follows: the one selected for the sky views.
std::optional<FollowedSkySelection> followedComet() {
  const std::optional<planning::CometEntry>& comet = planning::selectedComet().value();
  if (!planning::cometSelection().value() || !comet) return std::nullopt;
  // The closure holds its own copy of the comet, since the reference above follows the tool's
  // state and may show another comet by the time a position is asked for.
  return FollowedSkySelection{
      .id = comet->shortName,
      .label = comet->shortName,
      .positionAt = [comet = *comet](const base::DateTime& instant, double latitude,
                                     double longitude) -> std::optional<HorizontalPosition> {
        const std::optional<planning::CometSkyState> sky = planning::minorBodyHorizontalPosition(
            comet, platform::toSelectedTimeZone(instant), latitude, longitude);
        if (!sky) return std::nullopt;
        return HorizontalPosition{.altitude = sky->altitude, .azimuth = sky->azimuth};
      }};
}

// The date-time panel follows the selected shower's radiant while the meteor
// panel shows it, labelled with the shower's IAU code.
std::optional<FollowedSkySelection> followedShower() {
  const planning::MeteorShowerRecord* shower = planning::selectedMeteorShower();
  if (!shower || !planning::meteorSkySelection().panelOpen.value()) return std::nullopt;
  // Unlike the comet, the shower is captured as a pointer, so the record has to outlive each
  // target built from this selection.
  return FollowedSkySelection{
      .id = shower->code,
      .label = shower->code,
      .positionAt = [shower](const base::DateTime& instant, double latitude,
                             double longitude) -> std::optional<HorizontalPosition> {
        const astro::AltAz radiant = planning::computeRadiantPosition(*shower, instant, latitude, longitude);
        return HorizontalPosition{.altitude = radiant.altitude, .azimuth = radiant.azimuth};
      }};
}

}  // namespace

void registerFollowedSkyTargets() {
  // The order of these cases does not set priority; followedSkyTargetFrom does, by walking
  // kFollowedSkyKinds. With a comet and a deep-sky object both shown, the comet is followed.
  datePanelSkySelectionPort.fill({
      .selection = [](FollowedSkyKind kind) -> std::optional<FollowedSkySelection> {
        switch (kind) {
          case FollowedSkyKind::deepSky:
            return followedDeepSkyObject();
          case FollowedSkyKind::comet:
            return followedComet();
          case FollowedSkyKind::meteorShower:
            return followedShower();
          // These kinds answer none, so the caller moves on to the next one. Naming them instead
          // of using a default lets compilers warn when a new kind is left out.
          case FollowedSkyKind::planet:
          case FollowedSkyKind::asteroid:
          case FollowedSkyKind::star:
          case FollowedSkyKind::constellation:
            return std::nullopt;
        }
        return std::nullopt;
      },
  });
}

}  // namespace orvane::home
