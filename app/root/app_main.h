#pragma once

namespace orvane::root {

// The application's entry, run once by the host after it has shown its window:
// fills the ports, then starts the bootstrap, which attaches the root view to
// the host's view once the restores it waits for are done (within a turn or
// two of the event loop; AppRoot::current() tells when).
void appMain();

}  // namespace orvane::root
