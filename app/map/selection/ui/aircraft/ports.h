#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/geo/live_aircraft.h"
#include "common/state/core/port_registry.h"
#include "platform/core/listener_handle.h"

class QWidget;

namespace orvane::map {

// Where a mount intercept of a live aircraft stands, as the sheet shows it.
enum class AircraftInterceptPhase { idle, waiting, searching, positioning, locked, tracking, done, failed };

// The running intercept as the aircraft sheet reads it. The failure is the
// object the intercept was stopped with: a new object is a new failure even
// with the same code.
struct AircraftInterceptView {
  bool running = false;  // an intercept exists
  bool active = false;   // it reports itself active
  AircraftInterceptPhase phase = AircraftInterceptPhase::idle;
  std::optional<std::string> targetId{};
  std::shared_ptr<const void> failure{};
  std::string failureCode{};
};

// What the aircraft sheet needs of the live-aircraft feature: the selected
// aircraft's record, the aircraft type database, the mount intercept and its
// start and stop. Without the feature the sheet finds no aircraft and shows
// none; without the type database sizes read "—"; without an intercept the
// tracking action reports that tracking could not start.
struct AircraftSheetPort {
  // The feed's current record of the aircraft id, none when it is gone.
  std::function<std::optional<common::LiveAircraft>(const std::string& id)> aircraftById{};
  // Told after every new feed snapshot; the handle removes the listener.
  std::function<platform::ListenerHandle(std::function<void()>)> listenAircraft{};
  // The type database: whether it is loaded, its loading (shared), and the
  // length in metres of a type code (none for an empty code).
  std::function<bool()> typeDatabaseLoaded{};
  std::function<QCoro::Task<>()> loadAircraftTypeDatabase{};
  std::function<std::optional<double>(const std::string& typeCode)> aircraftTypeLength{};
  // The intercept holder's value, and one listener for the holder and the
  // active mount session.
  std::function<AircraftInterceptView()> intercept{};
  std::function<platform::ListenerHandle(std::function<void()>)> listenTracking{};
  // Starts the intercept of the aircraft (the start flow with its mode
  // confirmation over `context`), or stops the running one.
  std::function<QCoro::Task<>(QWidget* context, common::LiveAircraft aircraft)> startTracking{};
  std::function<QCoro::Task<>()> stopTracking{};
};
inline common::Port<AircraftSheetPort> aircraftSheetPort{"map/selection/ui/aircraft/AircraftSheetPort",
                                                         common::PortNeed::optional};

// Whether the running intercept is active and follows the aircraft id.
bool isTrackingAircraft(const AircraftInterceptView& intercept, const std::string& aircraftId);

}  // namespace orvane::map
