/*
 * Brings the comets to the front page, the ephemeris page, the Astro tab, the home map and the
 * date-time panel. The map and the panel share one selection made of two values, the
 * cometSelection flag and the selectedComet entry, and both must be set before a comet is
 * reported. The Astro tab's comet is independent of that selection and comes from a fetched list.
 * A listener on the ephemeris page's tab index clears both values.
 */
#include "root/startup/install_planning_comets.h"

#include <vector>

#include "home/date_time/day_events/ports.h"
#include "home/front_page/card_panel_hooks.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "map/painters/ports.h"
#include "map/pins/home_map_pin_settings.h"
#include "planning/comets_meteors/comet_selection.h"
#include "planning/comets_meteors/core/minor_body_ephemeris.h"
#include "planning/comets_meteors/comet_list_fetch.h"
#include "planning/comets_meteors/ui/comet_list_card.h"
#include "planning/ephemeris/astro/core/comet_highlight.h"
#include "planning/ephemeris/astro/ports.h"
#include "planning/ephemeris/embed_kind.h"
#include "planning/ephemeris/embed_options.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/ephemeris/ports.h"
#include "platform/core/async.h"
#include "platform/core/listener_handle.h"

namespace orvane::root {

namespace {

// The Astro tab's comet: the bright comets of the list, the one to highlight
// at `now`, shown with the magnitude it counts by.
QCoro::Task<std::optional<planning::CometOfTheMoment>> cometOfTheMoment(double limitingMagnitude, base::DateTime now) {
  const planning::CometListFetch fetch = co_await planning::fetchCometList(limitingMagnitude);
  std::vector<planning::CometHighlightEntry> entries;
  for (const planning::CometEntry& comet : fetch.comets) {
    // The fields are given by position, so their order here must follow that of
    // CometHighlightEntry.
    entries.push_back({comet.shortName, comet.currentMagnitude, comet.peakMagnitude, comet.peakDate});
  }
  const std::optional<planning::CometHighlight> pick = planning::pickCometHighlight(entries, now);
  // When no comet is picked, the tab gets none rather than a placeholder entry.
  if (!pick) co_return std::nullopt;
  // The current magnitude goes before the peak one. With no current value and a peak of 6.5 the
  // result is 6.5; with neither, the line below gives 0.
  const std::optional<double> magnitude = pick->currentMagnitude ? pick->currentMagnitude : pick->peakMagnitude;
  co_return planning::CometOfTheMoment{pick->name, magnitude.value_or(0)};
}

// Where the comet selected for the sky views stands; none while no comet is
// selected or it has no elements.
std::optional<common::SkyDirection> selectedCometPosition(const base::DateTime& time, double latitude,
                                                          double longitude) {
  const std::optional<planning::CometEntry>& comet = planning::selectedComet().value();
  // An entry alone is not enough: while the flag is off, a comet that is still set is not
  // reported.
  if (!planning::cometSelection().value() || !comet) return std::nullopt;
  const std::optional<planning::CometSkyState> sky =
      planning::minorBodyHorizontalPosition(*comet, platform::toSelectedTimeZone(time), latitude, longitude);
  // The time was converted to the selected time zone for this calculation, as in followedComet, so
  // the map and the panel compute the position in the same way.
  if (!sky) return std::nullopt;
  return common::SkyDirection{.azimuth = sky->azimuth, .altitude = sky->altitude};
}

// The comet the date-time panel follows: the one selected for the sky views.
std::optional<home::FollowedSkySelection> followedComet() {
  const std::optional<planning::CometEntry>& comet = planning::selectedComet().value();
  if (!planning::cometSelection().value() || !comet) return std::nullopt;
  // positionAt holds its own copy of the comet. The reference above points at the live selection,
  // which may change or be cleared while the panel still keeps this object.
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

// The comet list card, aiming the camera through the map pins.
planning::CometListCard* buildCometListCard(QWidget* parent) {
  // Starts from the standard sources and replaces only the camera aiming. The aiming runs
  // detached, since the card's callback has no task to return.
  planning::CometListCardSources sources = planning::cometListCardSources();
  sources.aimCamera = [](double azimuth, double altitude) {
    platform::runDetached(map::HomeMapPinSettings::instance().aimCameraAt(azimuth, altitude));
  };
  return new planning::CometListCard(std::move(sources), parent);
}

}  // namespace

void installPlanningComets() {
  // The card is made without a parent here, so whoever receives it has to take ownership; the
  // ephemeris page passes its own parent instead.
  home::featureCardPageFactory("comets") = [] { return buildCometListCard(nullptr); };
  // The ephemeris page's comets tool is the same card.
  planning::ephemerisToolView(planning::EmbedKind::comets) = [](const planning::EmbedArguments&, QWidget* parent) {
    return buildCometListCard(parent);
  };
  planning::AstroTabFeatures astro =
      planning::astroTabFeaturesPort.filled() ? planning::astroTabFeaturesPort.get() : planning::AstroTabFeatures{};
  astro.cometOfTheMoment = cometOfTheMoment;
  planning::astroTabFeaturesPort.fill(std::move(astro));
  map::HomeMapSkySelectionPort sky =
      map::homeMapSkySelectionPort.filled() ? map::homeMapSkySelectionPort.get() : map::HomeMapSkySelectionPort{};
  sky.selectedCometPosition = selectedCometPosition;
  map::homeMapSkySelectionPort.fill(std::move(sky));
  // The other kinds keep whatever their features installed.
  home::DatePanelSkySelectionPort followed =
      home::datePanelSkySelectionPort.filled() ? home::datePanelSkySelectionPort.get() : home::DatePanelSkySelectionPort{};
  // The earlier callback is moved into the new one before the assignment replaces it, which forms
  // a chain: a comet is answered here, other kinds go to the earlier callback, or give none if
  // there was none. Code that fills this member later must pass the comet kind on in the same way,
  // or the panel stops following comets.
  followed.selection = [others = std::move(followed.selection)](
                           home::FollowedSkyKind kind) -> std::optional<home::FollowedSkySelection> {
    if (kind == home::FollowedSkyKind::comet) return followedComet();
    return others ? others(kind) : std::nullopt;
  };
  home::datePanelSkySelectionPort.fill(std::move(followed));
  // Another section of the ephemeris page ends the comet's selection.
  static platform::ListenerHandle sectionSwitch;
  // The handle is static because a local one would be destroyed as soon as this function returns.
  sectionSwitch = planning::EphemerisSlots::instance().tabIndex.addListener([] {
    // With the flag off, both selection functions already answer none, so a listener that runs
    // between these two calls does not get the old comet from them.
    planning::cometSelection().setValue(false);
    planning::selectedComet().setValue(std::nullopt);
  });
}

}  // namespace orvane::root
