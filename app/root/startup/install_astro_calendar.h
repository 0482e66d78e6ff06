#pragma once

namespace orvane::root {

// The home menu's astronomy calendar page: built over the calendar state
// with the application's environment. After installHomeMenuPorts, whose
// services it completes.
void installAstroCalendarPorts();

}  // namespace orvane::root
