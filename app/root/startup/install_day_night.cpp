/*
 * Gives the day-night clock port the address of the home clock's tick counter, so listeners attach
 * to the shared counter itself.
 */
#include "root/startup/install_day_night.h"

#include "home/timers/second_ticker.h"
#include "map/overlays/day_night/ports.h"

namespace orvane::root {

void installDayNightPorts() {
  map::dayNightClockPort.fill({.liveClockTick = []() -> platform::Listenable* { return &home::clockTickCount(); }});
}

}  // namespace orvane::root
