#pragma once

namespace orvane::host {

// Answers the software-update channel. This desktop host links no update
// framework: "isAvailable" answers false, so the application offers no host
// update check, and "checkForUpdates" fails as not available; any other
// method is not implemented.
void registerSoftwareUpdateHandler();

}  // namespace orvane::host
