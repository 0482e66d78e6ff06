/*
 * Opens the transit windows page by its route name: the entry function checks for staff rights,
 * finds the root navigator and hands it to a detached coroutine that does the push.
 */
#include "aerospace/corridors/ui/corridor_transit_windows_entry.h"

#include <exception>
#include <string>

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/ui/navigator.h"

namespace orvane::aerospace {
namespace {

QCoro::Task<> pushTransitWindows(platform::ui::Navigator* navigator) {
  // Nobody awaits this detached task, so a failed push has to be caught and logged here.
  try {
    co_await navigator->pushNamed(kCorridorTransitWindowsRoute);
  } catch (const std::exception& error) {
    platform::logLine(std::string("[aircraft corridors] the transit windows page did not open: ") + error.what());
  }
}

}  // namespace

void openTransitWindowsPage(const QWidget* context) {
  if (!AircraftCorridorController::instance().staffToolsEnabled()) return;
  platform::ui::Navigator* navigator = context != nullptr ? platform::ui::Navigator::rootOf(context) : nullptr;
  if (navigator == nullptr) {
    platform::logLine("[aircraft corridors] no navigator to open the transit windows page in");
    return;
  }
  platform::runDetached(pushTransitWindows(navigator));
}

}  // namespace orvane::aerospace
