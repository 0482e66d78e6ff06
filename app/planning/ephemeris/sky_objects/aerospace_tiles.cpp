#include "planning/ephemeris/sky_objects/aerospace_tiles.h"

namespace orvane::planning::ephemeris {
namespace {

const QString kNone = QStringLiteral("—");

QString text(const std::string& value) { return QString::fromStdString(value); }

EphemerisTile tile(const char* key, const std::string& title, std::function<void()> tap) {
  EphemerisTile made;
  made.key = key;
  made.title = text(title);
  made.tap = std::move(tap);
  return made;
}

}  // namespace

std::vector<EphemerisTile> aerospaceTiles(const SkyObjectsTabState& state, const AerospaceTileInputs& inputs,
                                        const common::AppLocalizations& viviz, const common::AppLocalizations& cards) {
  const auto open = [&inputs](AerospaceTool tool) {
    return [open = inputs.open, tool] {
      if (open) open(tool);
    };
  };
  const auto day = [&inputs](const base::DateTime& time) {
    return inputs.monthSlashDay ? text(inputs.monthSlashDay(time)) : kNone;
  };
  const QString loading = text(cards.message("text_loading"));

  EphemerisTile pass = tile("ephemeris.aerospace.satellite_passes", viviz.message("ephem_tile_sat_pass"),
                            open(AerospaceTool::stationPasses));
  if (state.nextPassTime) {
    pass.value = day(*state.nextPassTime);
  } else if (!inputs.passesAvailable) {
    pass.value = kNone;
  } else {
    pass.value = state.passesLoaded ? text(viviz.message("ephem_no_pass")) : loading;
  }
  if (state.nextPassTime || !state.passesLoaded) {
    pass.hint = text(viviz.message("ephem_next_pass"));
  } else {
    pass.hint = text(viviz.formatMessage("ephem_future_days", {{"days", static_cast<std::int64_t>(state.daysAhead)}}));
  }

  const bool near = state.nextTransitTime && !state.transitCrossesDisc;
  EphemerisTile transit = tile("ephemeris.aerospace.satellite_transits",
                               viviz.message(near ? "ephem_tile_sat_near" : "ephem_tile_sat_transit"),
                               open(AerospaceTool::stationTransits));
  if (state.nextTransitTime) {
    transit.value = day(*state.nextTransitTime);
  } else if (!inputs.passesAvailable) {
    transit.value = kNone;
  } else {
    transit.value = state.passesLoaded ? text(viviz.message("ephem_no_transit")) : loading;
  }
  transit.hint = text(viviz.message("ephem_sat_sub"));

  EphemerisTile rocket =
      tile("ephemeris.aerospace.rocket_launches", cards.message("text_rocket"), open(AerospaceTool::rocketLaunches));
  if (state.nextLaunch) {
    rocket.value = day(base::DateTime::fromMillisecondsSinceEpoch(state.nextLaunch->timeMs, true));
    rocket.hint = text(inputs.describeLaunch ? inputs.describeLaunch(state.nextLaunch->name, state.nextLaunch->pad)
                                             : state.nextLaunch->name);
  } else {
    rocket.value = inputs.launchesAvailable ? loading : kNone;
    rocket.hint = text(viviz.message("ephem_next_launch"));
  }

  EphemerisTile aircraft =
      tile("ephemeris.aerospace.aircraft_transit", viviz.message("ephem_tile_aircraft"), open(AerospaceTool::airplaneTransit));
  aircraft.value = text(viviz.message("ephem_aircraft_tap"));
  aircraft.hint = text(viviz.message(inputs.aircraftSubtitleKey));
  aircraft.live = inputs.liveAircraft;
  aircraft.liveValue = text(cards.message("text_on"));
  return {pass, transit, rocket, aircraft};
}

}  // namespace orvane::planning::ephemeris
