#pragma once

#include "platform/core/value_notifier.h"

namespace orvane::viewfinder {

class ViewfinderPage;

// The height taken at the bottom of the page by an overlapping panel: the
// opener's value, else the home map's shared one. The rail, the sticks, the
// sky-drag chip and the panorama result keep clear of it.
platform::ValueNotifier<double>& bottomOccupancyNotifier(const ViewfinderPage& page);

// What the page's overlays keep clear of at its bottom: that value, or the
// page's own date-time panel where it is taller.
double bottomOccupancy(const ViewfinderPage& page);

// Lays the page out again whenever the value in force or its date-time panel's height changes; the page calls
// it when made and when its opener gives new parameters.
void followBottomOccupancy(ViewfinderPage& page);

// Ends that, before the page's children go: its date-time panel publishes its
// last height as it is deleted, while the page is no longer whole.
void stopFollowingBottomOccupancy(ViewfinderPage& page);

}  // namespace orvane::viewfinder
