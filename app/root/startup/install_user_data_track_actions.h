#pragma once

namespace orvane::root {

// The track actions' aircraft type picker lists the aircraft type table, a
// trail's "Find center" measures the walked centre of its samples, and the
// add-track menu's "Draw track" begins a sketch on the home map.
void installTrackActionServices();

}  // namespace orvane::root
