#pragma once

namespace orvane::home {

// The camera-cloud layer's forecast of the home map from the weather area's
// cloud-level fetcher.
// Part of registerHomeModule().
void registerCameraCloudForecast();

}  // namespace orvane::home
