/*
 * Turns the tab's search state and the caller's inputs into four tiles, in the order pass,
 * transit, rocket, aircraft. Nothing is loaded here, so the list has to be built again after the
 * state changes. The pass and transit tiles share one search, and with it one failure reason and
 * one kept-copy age; the rocket tile follows the launch fetch, and the aircraft tile reads the
 * inputs alone. Texts are drawn from two message tables, so each key has to be looked up in the
 * one that holds it.
 */
#include "planning/ephemeris/sky_objects/aerospace_tiles.h"

#include "common/l10n/locale_helpers.h"

namespace orvane::planning::ephemeris {
namespace {

const QString kNone = QStringLiteral("—");

QString text(const std::string& value) { return QString::fromStdString(value); }

// Fills only what the four tiles have in common; value, hint and the reason flag are left to the
// caller.
EphemerisTile tile(const char* key, const std::string& title, std::function<void()> tap) {
  EphemerisTile made;
  made.key = key;
  made.title = text(title);
  made.tap = std::move(tap);
  return made;
}

// Why a load gave nothing: offline, where the data comes from; otherwise the
// outcome's own text.
QString failureText(common::FetchOutcome outcome, const char* networkKey, const common::AppLocalizations& viviz,
                    const common::AppLocalizations& cards) {
  // The offline text is chosen by the caller's key, since element sets and launch lists each have
  // their own wording; it comes from viviz, while the other outcomes are worded from cards.
  if (outcome == common::FetchOutcome::offline) return text(viviz.message(networkKey));
  return text(common::describeFetchOutcome([&cards](std::string_view key) { return cards.message(key); }, outcome));
}

// The hint of an answer from a kept copy: its age, then the hint.
QString withKeptAge(const QString& hint, const std::optional<base::DateTime>& keptSince, const base::DateTime& now,
                    const common::AppLocalizations& viviz) {
  // Without a kept time the hint passes through unchanged. Otherwise the age is now minus
  // keptSince, so a copy fetched at 04:00 and shown at 12:00 is told as 8 hours old.
  if (!keptSince) return hint;
  const std::string age = common::l10n::formatCompactDuration(now.difference(*keptSince), viviz.localeName());
  return text(viviz.formatMessage("ephem_kept_age", {{"age", age}, {"text", hint.toStdString()}}));
}

}  // namespace

std::vector<EphemerisTile> aerospaceTiles(const SkyObjectsTabState& state, const AerospaceTileInputs& inputs,
                                        const common::AppLocalizations& viviz, const common::AppLocalizations& cards) {
  // The returned callback holds its own copy of inputs.open, so a tile may be tapped after the
  // inputs are gone. An empty function makes the tap do nothing.
  const auto open = [&inputs](AerospaceTool tool) {
    return [open = inputs.open, tool] {
      if (open) open(tool);
    };
  };
  // This one refers to the inputs and is called only while the tiles are being built.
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
  // Only a finished search without a pass names the days it covered, such as 7; while loading, or
  // with a time to show, the hint is the plain one.
  if (state.nextPassTime || !state.passesLoaded) {
    pass.hint = text(viviz.message("ephem_next_pass"));
  } else {
    pass.hint = text(viviz.formatMessage("ephem_future_days", {{"days", static_cast<std::int64_t>(state.daysAhead)}}));
  }
  pass.hint = withKeptAge(pass.hint, state.passSetsKeptSince, inputs.now, viviz);
  // The search clears passFailure only on success, so during a retry the tiles keep showing the
  // reason rather than the loading text. This block comes after the value and hint are set because
  // it replaces both, the kept age included.
  const bool passesFailed = state.passFailure && !state.passesLoaded && inputs.passesAvailable;
  if (passesFailed) {
    pass.value = kNone;
    pass.hint = failureText(*state.passFailure, "ephem_sets_need_network", viviz, cards);
    pass.hintIsReason = true;
  }

  // With no transit found this is false, so the title changes only for an approach that misses the
  // disc.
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
  transit.hint = withKeptAge(text(viviz.message("ephem_sat_sub")), state.passSetsKeptSince, inputs.now, viviz);
  if (passesFailed) {
    transit.value = kNone;
    // Both tiles come from the same search, so the reason worked out for the pass tile serves here
    // too.
    transit.hint = pass.hint;
    transit.hintIsReason = true;
  }

  EphemerisTile rocket =
      tile("ephemeris.aerospace.rocket_launches", cards.message("text_rocket"), open(AerospaceTool::rocketLaunches));
  // A known launch is tested before the failure: a failed refresh leaves the previous launch in
  // the state, and it goes on being shown.
  if (state.nextLaunch) {
    rocket.value = day(base::DateTime::fromMillisecondsSinceEpoch(state.nextLaunch->timeMs, true));
    rocket.hint = text(inputs.describeLaunch ? inputs.describeLaunch(state.nextLaunch->name, state.nextLaunch->pad)
                                             : state.nextLaunch->name);
  } else if (state.launchFailure && inputs.launchesAvailable) {
    rocket.value = kNone;
    rocket.hint = failureText(*state.launchFailure, "ephem_launches_need_network", viviz, cards);
    rocket.hintIsReason = true;
  } else {
    rocket.value = inputs.launchesAvailable ? loading : kNone;
    rocket.hint = text(viviz.message("ephem_next_launch"));
  }
  // The age belongs to a launch taken from the list, so neither a failure reason nor the plain
  // hint gets one.
  if (state.nextLaunch) rocket.hint = withKeptAge(rocket.hint, state.launchesKeptSince, inputs.now, viviz);

  EphemerisTile aircraft =
      tile("ephemeris.aerospace.aircraft_transit", viviz.message("ephem_tile_aircraft"), open(AerospaceTool::airplaneTransit));
  aircraft.value = text(viviz.message("ephem_aircraft_tap"));
  aircraft.hint = text(viviz.message(inputs.aircraftSubtitleKey));
  aircraft.live = inputs.liveAircraft;
  aircraft.liveValue = text(cards.message("text_on"));
  return {pass, transit, rocket, aircraft};
}

}  // namespace orvane::planning::ephemeris
