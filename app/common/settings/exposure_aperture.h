#pragma once

#include <vector>

#include "platform/core/value_notifier.h"

namespace orvane::common::inline settings {

// The exposure calculator's aperture (f-number, f/8 until set), shared by
// the tools that read it. Created on first use; UI loop only.
platform::ValueNotifier<double>& exposureAperture();

// The f-numbers in third stops from f/1 to f/32, as lenses mark them.
const std::vector<double>& thirdStopApertures();

// Publishes `fNumber` snapped to the nearest third stop (nearest in stops,
// f/8 for a value that is not a number above 0) as the aperture.
void setExposureApertureSnapped(double fNumber);

}  // namespace orvane::common::settings
