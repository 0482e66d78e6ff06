#pragma once

namespace orvane::home {

// What the viewfinder's sky finder shows of the application's sky search:
// its results panel and the target panel under the frame.
void registerSkySearchViews();

}  // namespace orvane::home
