#pragma once

namespace orvane::root {

// The viewfinder's sky overlays ask the home map's live satellite layer to
// follow their time. The feeds port is the viewfinder's, which aerospace may
// not include; this edge is the root's.
void connectAerospaceToViewfinder();

}  // namespace orvane::root
