/*
 * Drives the state of a shower details page. currentMeteorPlanningInputs samples the app's
 * planning, and initDetailsState derives the window, the picked time and the altitude series from
 * that sample. loadObservedActivity has to come after it, because it queries the window set there.
 * On the chart, onChartPointer moves the picked time and onChartRelease hands it back to the app.
 */
#include "planning/meteors/meteor_shower_details_state.h"

#include <cmath>

#include "base/number_text.h"
#include "common/context/planning_context.h"
#include "common/context/planning_place.h"
#include "common/format/small_values.h"
#include "planning/meteors/core/active_meteor_showers.h"
#include "planning/meteors/core/meteor_rate_model.h"
#include "planning/meteors/meteor_observed_counts_fetch.h"
#include "platform/core/async.h"

namespace orvane::planning {

MeteorPlanningInputs currentMeteorPlanningInputs() {
  MeteorPlanningInputs inputs;
  inputs.hasPlanningContext = common::isHomeScreenStateCreated();
  common::PlanningContext& context = common::PlanningContext::instance();
  inputs.planningTime = inputs.hasPlanningContext ? context.currentPlanningTime() : base::DateTime::now();
  // A place is taken only together with a planning context, so hasObserverLocation implies
  // hasPlanningContext; otherwise the coordinates keep their default 0, 0.
  if (const auto& place = context.place().value(); inputs.hasPlanningContext && place) {
    inputs.latitude = place->latitude;
    inputs.longitude = place->longitude;
    inputs.hasObserverLocation = true;
  }
  return inputs;
}

// The picked time, the peak and the window are placeholders until initDetailsState fills them.
MeteorShowerDetailsState::MeteorShowerDetailsState(MeteorShowerRecord shower, int year)
    : pickedTime(base::DateTime()), shower_(std::move(shower)), year_(year) {}

// The local calendar decides at the turn of the year: 23:30 UTC on 31 December already belongs to
// the next year at UTC+1.
bool isThisYearsPage(const MeteorShowerDetailsState& state) {
  return state.planning.planningTime.toLocal().year() == state.year();
}

bool initDetailsState(MeteorShowerDetailsState& state, const MeteorPlanningInputs& planning) {
  // Stored first because isThisYearsPage reads the planning time from the state.
  state.planning = planning;
  const MeteorDetailsWindow window = meteorDetailsWindow(state.shower(), state.year());
  state.peak = window.peak;
  state.windowStart = window.windowStart;
  state.windowEnd = window.windowEnd;
  const bool thisYear = isThisYearsPage(state);
  state.pickedTime.setValue(thisYear ? planning.planningTime : state.peak);
  state.pickedSolarLongitude = solarLongitudeAt(state.pickedTime.value());
  MeteorAltitudeSeries series =
      buildAltitudeSeries(state.shower(), state.windowStart, state.windowEnd, planning.latitude, planning.longitude);
  state.moonSeries = std::move(series.moon);
  state.radiantSeries = std::move(series.radiant);
  // Only the decision is returned; no load starts here.
  return thisYear && isNearPeak(state.shower(), planning.planningTime);
}

void onChartPointer(MeteorShowerDetailsState& state, double x, double width) {
  if (const auto time = meteorChartTimeAt(state.windowStart, state.windowEnd, x, width)) state.pickedTime.setValue(*time);
}

void applyMeteorPlanningTime(const base::DateTime& time) {
  if (common::isHomeScreenStateCreated()) common::PlanningContext::instance().applyPlanningTime(time);
}

void onChartRelease(const MeteorShowerDetailsState& state) {
  // These are the inputs captured at setup, so a place chosen in the app later does not count
  // here. applyMeteorPlanningTime checks the home screen again at the time of the call.
  if (isThisYearsPage(state) && state.planning.hasPlanningContext && state.planning.hasObserverLocation) {
    applyMeteorPlanningTime(state.pickedTime.value());
  }
}

std::string radiantLine(const common::AppLocalizations& messages, const MeteorShowerRecord& shower,
                        const base::DateTime& time, double latitude, double longitude) {
  const astro::AltAz radiant = computeRadiantPosition(shower, time, latitude, longitude);
  std::string line = messages.message("meteor_radiant_alt") + " ";
  // The unrounded altitude is tested: exactly 0 counts as below the horizon, while 0.4 is still
  // given as a number.
  line += radiant.altitude > 0 ? base::roundedText(radiant.altitude) + "°" : messages.message("meteor_below_horizon");
  line += "  ·  " + common::compassPointAbbrev(radiant.azimuth) + " " + base::roundedText(radiant.azimuth) + "°";
  return line;
}

namespace {

// Takes the shared pointer by value, so the coroutine keeps the state in existence across the
// download even when the page has closed. The alive flag, not the pointer, therefore tells whether
// the answer is still wanted.
QCoro::Task<> loadObserved(std::shared_ptr<MeteorShowerDetailsState> state) {
  state->loadingObserved = true;
  state->bump();
  std::vector<ObservedDayCount> counts =
      co_await fetchGmnDailyCounts(state->shower().iauNumber, state->windowStart, state->windowEnd);
  if (!*state->alive) co_return;
  // Counts and flag are both set before the one bump, so a listener to the revision does not see
  // the load finished with the old counts.
  state->observedCounts = std::move(counts);
  state->loadingObserved = false;
  state->bump();
}

}  // namespace

void loadObservedActivity(const std::shared_ptr<MeteorShowerDetailsState>& state) {
  platform::runDetached(loadObserved(state));
}

}  // namespace orvane::planning
