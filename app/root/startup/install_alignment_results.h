#pragma once

namespace orvane::root {

// The alignment finder's results list as the ephemeris page's embedded
// "alignment results" tool.
void installAlignmentResultsPorts();

}  // namespace orvane::root
