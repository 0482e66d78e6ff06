#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/l10n/app_localizations.h"
#include "planning/ephemeris/sky_objects/sky_objects_tab_model.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "platform/core/value_notifier.h"

namespace orvane::planning::ephemeris {

// The tools the aerospace tiles open.
enum class AerospaceTool { stationPasses, stationTransits, rocketLaunches, airplaneTransit };

// What the four tiles read besides the tab's state.
struct AerospaceTileInputs {
  // False when no pass search or launch list exists in this build: the tile
  // then shows "—" instead of a loading text that never ends.
  bool passesAvailable = true;
  bool launchesAvailable = true;
  std::string aircraftSubtitleKey = "ephem_transit_sun_moon";
  // The live-aircraft layer switch; the aircraft tile shows "On" while it is on.
  const platform::ValueNotifier<bool>* liveAircraft = nullptr;
  // The text under the next launch's time, for its name and pad.
  std::function<std::string(const std::string& name, const std::string& pad)> describeLaunch;
  // A UTC instant as the month and day of the selected display zone ("12/20").
  std::function<std::string(const base::DateTime& utc)> monthSlashDay;
  std::function<void(AerospaceTool)> open;
  // The instant the ages of kept element sets and launch lists are told from.
  base::DateTime now = base::DateTime::now();
};

// The satellite pass, satellite transit, rocket and aircraft transit tiles.
// A load that failed leaves its tiles at "—" with why under it (the element
// sets and launch lists come from the network); an answer from a kept copy
// says its age before its hint.
std::vector<EphemerisTile> aerospaceTiles(const SkyObjectsTabState& state, const AerospaceTileInputs& inputs,
                                        const common::AppLocalizations& viviz, const common::AppLocalizations& cards);

}  // namespace orvane::planning::ephemeris
