#pragma once

#include <optional>

#include "common/geo/geo_point.h"

namespace orvane::common::inline context {

// The planning place's latitude / longitude, else the device's (0 when no
// position is known), degrees.
double currentLatitude();
double currentLongitude();

// 0 until start-up has created the home screen's state, then
// currentLatitude() / currentLongitude(); for tools that may open first.
double readReferenceLatitude();
double readReferenceLongitude();

// Start-up calls it once the home screen's state exists.
void markHomeScreenStateCreated();
// Whether start-up has created the home screen's state.
bool isHomeScreenStateCreated();
// Tests only: back to the state of a process that has not started its home
// screen, so one test's start-up does not reach the next.
void forgetHomeScreenStateForTesting();

}  // namespace orvane::common::context
