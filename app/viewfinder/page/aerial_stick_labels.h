#pragma once

#include "viewfinder/page/core/aerial_flight_controls.h"

namespace orvane::l10n::viviz {
class Messages;
}

namespace orvane::viewfinder {

// The four edge marks of one stick (top, right, bottom, left): the stick that
// climbs says "Up" and "Down", the other "Fwd" and "Back"; both have arrows
// at their sides.
AerialStickLabels aerialStickEdgeLabels(const l10n::viviz::Messages& messages, AerialStickMode mode, bool leftStick);

}  // namespace orvane::viewfinder
