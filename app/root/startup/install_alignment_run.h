#pragma once

namespace orvane::root {

// The alignment runs: what applying a found camera spot needs of the map camera.
void installAlignmentRunPorts();

}  // namespace orvane::root
