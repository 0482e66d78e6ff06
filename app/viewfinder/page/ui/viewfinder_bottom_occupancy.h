#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// The height taken at the bottom of the page by an overlapping panel: the
// opener's value, else the home map's shared one. The rail, the sticks, the
// sky-drag chip and the panorama result keep clear of it.
platform::ValueNotifier<double>& bottomOccupancyNotifier(const ViewfinderPage& page);

// Lays the page out again whenever the value in force changes; the page calls
// it when made and when its opener gives new parameters.
void followBottomOccupancy(ViewfinderPage& page);

}  // namespace orvane::viewfinder
