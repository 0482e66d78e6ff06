#pragma once

#include <exception>

#include "platform/core/framework_error.h"

namespace orvane::root {

// True for a device-state failure the views expect and show themselves: a
// platform error with the code "LOCATION_UNAVAILABLE".
bool isExpectedDeviceStateError(const std::exception_ptr& error);

// Where the UI layer's errors end: an expected device-state error is only
// logged ("Suppressed expected device-state error: ..."); any other is
// recorded as a non-fatal crash report (with its description lines) once
// crash reporting is ready, and presented on the console in every case.
void handleFrameworkError(const platform::FrameworkErrorDetails& details);

}  // namespace orvane::root
