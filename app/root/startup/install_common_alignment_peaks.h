#pragma once

namespace orvane::root {

// Gives the alignment target search the backend's peaks inside a box.
void installAlignmentPeakPorts();

}  // namespace orvane::root
