#pragma once

namespace orvane::root {

// The track actions' aircraft type picker lists the aircraft type table.
void installTrackActionServices();

}  // namespace orvane::root
