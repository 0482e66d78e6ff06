#pragma once

namespace orvane::root {

// Puts the time row into the date-time panel's sections and gives its
// time-zone report the feedback composer.
void installTimeRowPorts();

}  // namespace orvane::root
