#include "planning/ephemeris/sky_objects/aerospace_tiles.h"

namespace orvane::planning::ephemeris {
namespace {

constexpr const char* kNone = "—";

}  // namespace

std::vector<SummaryTile> aerospaceTiles(const SkyObjectsTabState& state, const AerospaceTileInputs& inputs,
                                        const common::AppLocalizations& viviz, const common::AppLocalizations& cards) {
  const auto open = [&inputs](AerospaceTool tool) {
    return [open = inputs.open, tool] {
      if (open) open(tool);
    };
  };
  const auto day = [&inputs](const base::DateTime& time) {
    return inputs.monthSlashDay ? inputs.monthSlashDay(time) : std::string(kNone);
  };
  const std::string loading = cards.message("text_loading");

  SummaryTile pass{"ephemeris.aerospace.satellite_passes", viviz.message("ephem_tile_sat_pass"), "", "",
                   open(AerospaceTool::stationPasses)};
  if (state.nextPassTime) {
    pass.value = day(*state.nextPassTime);
  } else if (!inputs.passesAvailable) {
    pass.value = kNone;
  } else {
    pass.value = state.passesLoaded ? viviz.message("ephem_no_pass") : loading;
  }
  if (state.nextPassTime || !state.passesLoaded) {
    pass.hint = viviz.message("ephem_next_pass");
  } else {
    pass.hint = viviz.formatMessage("ephem_future_days", {{"days", static_cast<std::int64_t>(state.daysAhead)}});
  }

  const bool near = state.nextTransitTime && !state.transitCrossesDisc;
  SummaryTile transit{"ephemeris.aerospace.satellite_transits",
                      viviz.message(near ? "ephem_tile_sat_near" : "ephem_tile_sat_transit"), "", "",
                      open(AerospaceTool::stationTransits)};
  if (state.nextTransitTime) {
    transit.value = day(*state.nextTransitTime);
  } else if (!inputs.passesAvailable) {
    transit.value = kNone;
  } else {
    transit.value = state.passesLoaded ? viviz.message("ephem_no_transit") : loading;
  }
  transit.hint = viviz.message("ephem_sat_sub");

  SummaryTile rocket{"ephemeris.aerospace.rocket_launches", cards.message("text_rocket"), "", "",
                     open(AerospaceTool::rocketLaunches)};
  if (state.nextLaunch) {
    rocket.value = day(base::DateTime::fromMillisecondsSinceEpoch(state.nextLaunch->timeMs, true));
    rocket.hint = inputs.describeLaunch ? inputs.describeLaunch(state.nextLaunch->name, state.nextLaunch->pad)
                                        : state.nextLaunch->name;
  } else {
    rocket.value = inputs.launchesAvailable ? loading : kNone;
    rocket.hint = viviz.message("ephem_next_launch");
  }

  SummaryTile aircraft{"ephemeris.aerospace.aircraft_transit", viviz.message("ephem_tile_aircraft"),
                       viviz.message("ephem_aircraft_tap"), viviz.message(inputs.aircraftSubtitleKey),
                       open(AerospaceTool::airplaneTransit)};
  aircraft.live = inputs.liveAircraftOn;
  aircraft.liveValue = cards.message("text_on");
  return {pass, transit, rocket, aircraft};
}

}  // namespace orvane::planning::ephemeris
