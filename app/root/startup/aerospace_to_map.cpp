/*
 * Connects the map's aircraft and track sheets to the aerospace side by filling two ports with
 * callbacks. The callbacks fetch the feed, the selection controller and the type table anew on
 * each call, so the sheets read the state of that moment. Aerospace states are translated into the
 * map's own types on the way, and changes reach the sheets through the listener callbacks.
 */
#include "root/startup/aerospace_to_map.h"

#include <algorithm>

#include "aerospace/aircraft/aircraft_selection_controller.h"
#include "aerospace/aircraft/aircraft_type_database.h"
#include "aerospace/aircraft/aircraft_type_rows.h"
#include "aerospace/aircraft/live_aircraft_feed.h"
#include "map/selection/ui/aircraft/ports.h"
#include "map/selection/ui/tracks/ports.h"

namespace orvane::root {
namespace {

// Translates case by case rather than by casting, so the two enums may differ in order or
// underlying values. There is no default label, which lets the compiler warn when a new state is
// not handled.
map::AircraftInterceptPhase phaseOf(aerospace::AirplaneMountTrackingState state) {
  using aerospace::AirplaneMountTrackingState;
  using map::AircraftInterceptPhase;
  switch (state) {
    case AirplaneMountTrackingState::idle: return AircraftInterceptPhase::idle;
    case AirplaneMountTrackingState::positioning: return AircraftInterceptPhase::positioning;
    case AirplaneMountTrackingState::waiting: return AircraftInterceptPhase::waiting;
    case AirplaneMountTrackingState::searching: return AircraftInterceptPhase::searching;
    case AirplaneMountTrackingState::tracking: return AircraftInterceptPhase::tracking;
    case AirplaneMountTrackingState::locked: return AircraftInterceptPhase::locked;
    case AirplaneMountTrackingState::done: return AircraftInterceptPhase::done;
    case AirplaneMountTrackingState::failed: return AircraftInterceptPhase::failed;
  }
  // Reached only by a value outside the cases above.
  return AircraftInterceptPhase::idle;
}

}  // namespace

// No start flow or failure report exist yet: the sheet then says tracking
// could not start.
void connectAerospaceToMap() {
  map::AircraftSheetPort port;
  // Searches the current snapshot from the front and returns a copy of the first match, or nothing
  // when the id is not in it.
  port.aircraftById = [](const std::string& id) -> std::optional<common::LiveAircraft> {
    const auto& aircraft = aerospace::LiveAircraftFeed::instance().snapshot().aircraft;
    const auto found = std::find_if(aircraft.begin(), aircraft.end(), [&](const auto& a) { return a.id == id; });
    if (found == aircraft.end()) return std::nullopt;
    return *found;
  };
  // Hands back what addListener returns, so the subscription is the caller's to hold.
  port.listenAircraft = [](std::function<void()> listener) {
    return aerospace::LiveAircraftFeed::instance().addListener(std::move(listener));
  };
  // With no intercept the view goes back as constructed. Otherwise `running` says that there is
  // one, while `active` depends on its state, so a view can be running without being active.
  port.intercept = [] {
    map::AircraftInterceptView view;
    const auto& intercept = aerospace::aircraftSelectionController().intercept;
    if (!intercept) return view;
    view.running = true;
    view.active = aerospace::isActiveInterceptState(intercept->state);
    view.phase = phaseOf(intercept->state);
    view.targetId = intercept->targetId;
    return view;
  };
  port.listenTracking = [](std::function<void()> listener) {
    return aerospace::aircraftSelectionController().addListener(std::move(listener));
  };
  // The lambda captures nothing, so the coroutine does not depend on the lambda object while it is
  // suspended.
  port.stopTracking = []() -> QCoro::Task<> {
    // A copy rather than a reference: it lives in the coroutine's frame, so the awaited stop keeps
    // its argument even if the controller's member changes meanwhile. Without an intercept the
    // task ends at once.
    const auto intercept = aerospace::aircraftSelectionController().intercept;
    if (intercept) co_await aerospace::stopAircraftIntercept(*intercept);
  };
  // The sheet's sizes come from the type table.
  port.typeDatabaseLoaded = [] { return aerospace::AircraftTypeDatabase::instance().loaded(); };
  port.loadAircraftTypeDatabase = [] { return aerospace::loadAircraftTypeDatabase(); };
  // The table is looked up at call time, so lengths asked for after a load come from the loaded
  // table.
  port.aircraftTypeLength = [](const std::string& typeCode) {
    return aerospace::aircraftTypeLength(aerospace::AircraftTypeDatabase::instance(), typeCode);
  };
  map::aircraftSheetPort.fill(std::move(port));
  // The track sheets' aircraft types and sizes.
  map::trackAircraftTypesPort.fill({
      .loadAircraftTypes = &aerospace::loadAircraftTypeRows,
      .aircraftTypeLength = [](const std::string& typeCode) {
        // The same lookup as the aircraft sheet's, so both kinds of sheet get the same length for
        // a type code.
        return aerospace::aircraftTypeLength(aerospace::AircraftTypeDatabase::instance(), typeCode);
      },
  });
}

}  // namespace orvane::root
