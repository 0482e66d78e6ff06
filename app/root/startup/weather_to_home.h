#pragma once

namespace orvane::root {

// The camera-cloud layer's forecast of the home map from the weather area's
// cloud-level fetcher. Home is the shell, which weather may not include;
// this edge is the root's.
void connectWeatherToHome();

}  // namespace orvane::root
