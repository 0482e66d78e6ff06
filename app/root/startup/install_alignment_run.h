#pragma once

namespace orvane::planning {
struct AlignmentServicesPort;
}

namespace orvane::root {

// The alignment runs: what applying a found camera spot needs of the map camera.
void installAlignmentRunPorts();

// The date search of the alignment finder: the application's sky search and
// the terrain horizon toward a bearing.
void fillAlignmentDateSearch(planning::AlignmentServicesPort& services);

}  // namespace orvane::root
