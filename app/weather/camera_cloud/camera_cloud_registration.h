#pragma once

namespace orvane::weather {

// The camera-cloud layer's forecast of the home map from the weather area's
// cloud-level fetcher.
// Part of registerWeatherModule().
void registerCameraCloudForecast();

}  // namespace orvane::weather
