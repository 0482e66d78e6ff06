#include "root/startup/install_day_night.h"

#include "map/overlays/day_night/ports.h"
#include "root/home_timers/second_ticker.h"

namespace orvane::root {

void installDayNightPorts() {
  map::dayNightClockPort.fill({.liveClockTick = []() -> platform::Listenable* { return &clockTickCount(); }});
}

}  // namespace orvane::root
