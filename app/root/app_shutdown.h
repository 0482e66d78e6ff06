#pragma once

namespace orvane::root {

// The application's end, run once by the host after its event loop has
// returned, while the application object still stands: cancels the web
// requests still in flight and lets the tasks awaiting them run to their end
// (each sees HttpCancelledError), so that none outlives the application.
void appShutdown();

}  // namespace orvane::root
