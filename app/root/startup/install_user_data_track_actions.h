#pragma once

namespace orvane::root {

// The track actions' aircraft type picker lists the aircraft type table.
// It is the aerospace area's, given to a view in map/selection/ui: its place
// is the aerospace_to_map edge.
void installTrackActionServices();

}  // namespace orvane::root
