#pragma once

#include <string>
#include <vector>

#include "camera/astro_capture/astro_capture_source.h"

namespace orvane::aerospace {

// The capture format the SharpCap bridge reports in use; "" while it has
// reported no settings or no format.
std::string currentCaptureFormat(const camera::SharpCapCaptureSource& source);
// The capture formats the bridge offers; empty while it has reported none.
std::vector<std::string> captureFormatChoices(const camera::SharpCapCaptureSource& source);

}  // namespace orvane::aerospace
