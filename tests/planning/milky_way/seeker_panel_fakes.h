/*
 * Builds the nights and services that stand in for what the seeker panel depends on. Each search
 * or dome request is recorded with an uncompleted completer, so the test decides when and how it
 * ends. Planning time and place come from the process-wide planning context, which outlives a
 * single test and has to be reset by the fixture.
 */
#pragma once

#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "base/zoned_date_time.h"
#include "common/context/planning_context.h"
#include "planning/milky_way/core/milky_way_seeker_query.h"
#include "planning/milky_way/milky_way_seeker_panel_state.h"
#include "platform/core/completer.h"

namespace orvane::planning::testing {

using SeekerJson = nlohmann::ordered_json;

// A night at 22:00 UTC of a July 2026 day with the Moon at the given altitude.
inline astro::MilkyWayCompositionRow seekerNight(int day, double moonAlt = -20) {
  astro::MilkyWayCompositionRow row{};
  // The offset is counted in whole days from 1 July, so days beyond the month's end work: day 40
  // is 9 August at 22:00 UTC.
  row.timeMs = base::ZonedDateTime::utc(2026, 7, 1, 22).millisecondsSinceEpoch() +
               std::int64_t{day - 1} * 86'400'000;
  row.mwcAlt = 20;
  row.mwcAz = 170;
  row.moonAlt = moonAlt;
  row.moonAz = 100;
  row.moonIllum = 0.5;
  row.moonPa = 90;
  row.gap = 70;
  row.sunAlt = -30;
  return row;
}

inline SeekerJson seekerRowMaps(const std::vector<astro::MilkyWayCompositionRow>& rows) {
  SeekerJson maps = SeekerJson::array();
  for (const auto& row : rows) maps.push_back(seekerRowToMap(row));
  return maps;
}

// The seeker panel's outside world for tests: the process's planning context
// (its place must be set), a fixed corrected clock, and searches and skyglow
// loads that wait until the test completes them.
struct SeekerPanelFakes {
  struct Search {
    SeekerJson query;
    platform::Completer<SeekerJson> done;
  };
  struct DomeLoad {
    double latitude;
    double longitude;
    platform::Completer<SkyglowDome> done;
  };
  struct Move {
    base::DateTime instant;
    bool feedback;
  };

  static common::PlanningContext& context() { return common::PlanningContext::instance(); }

  // The lambdas capture this, so the fakes must stay in place and outlive whatever holds the
  // services.
  MilkyWaySeekerPanelServices services() {
    MilkyWaySeekerPanelServices s;
    s.planningContextExists = [] { return true; };
    s.referenceTimeOrNow = [] { return context().currentPlanningTime(); };
    s.correctedNow = [this] { return now; };
    s.referenceLatitude = [] { return context().place().value()->latitude; };
    s.referenceLongitude = [] { return context().place().value()->longitude; };
    s.setPlanningTime = [this](const base::DateTime& instant, bool feedback) {
      // The move is recorded before the context changes, so it is already listed if a listener
      // reacts to the new time.
      moves.push_back({instant, feedback});
      context().applyPlanningTime(instant);
    };
    s.loadSkyglowDome = [this](double latitude, double longitude) {
      domeLoads.push_back({latitude, longitude, {}});
      return awaitDome(domeLoads.back().done);
    };
    s.runSearch = [this](SeekerJson query) {
      searches.push_back({std::move(query), {}});
      // The coroutine takes the completer by value: a later push_back may reallocate the vector
      // while it is suspended, and a reference into it would dangle.
      return awaitRows(searches.back().done);
    };
    s.localZone = deviceLocalZone();
    return s;
  }

  // Ends what still waits, so that no coroutine outlives the test.
  void finish() {
    // Searches end with an empty list and dome loads with an error; those the test has completed
    // itself are skipped.
    for (Search& search : searches) {
      if (!search.done.isCompleted()) search.done.complete(SeekerJson::array());
    }
    for (DomeLoad& load : domeLoads) {
      if (!load.done.isCompleted()) load.done.completeError(std::make_exception_ptr(std::runtime_error("ended")));
    }
  }

  base::DateTime now = base::DateTime::utc(2026, 7, 6, 12);
  std::vector<Search> searches;
  std::vector<DomeLoad> domeLoads;
  std::vector<Move> moves;

 private:
  static QCoro::Task<SeekerJson> awaitRows(platform::Completer<SeekerJson> done) { co_return co_await done; }
  static QCoro::Task<SkyglowDome> awaitDome(platform::Completer<SkyglowDome> done) { co_return co_await done; }
};

}  // namespace orvane::planning::testing
