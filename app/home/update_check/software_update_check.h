#pragma once

#include <qcoro/qcorotask.h>

namespace orvane::home {

// Asks the host once whether it carries a software-update service
// ("isAvailable" on the software-update channel). No answer, a host that does
// not answer the channel and a platform error all mean false; any other
// failure reaches the caller.
QCoro::Task<bool> querySoftwareUpdateAvailable();

// The host's availability, asked on the first call and kept for the run:
// every later call (also one made while the first is still waiting) gets the
// same answer without asking again.
QCoro::Task<bool> isSoftwareUpdateAvailable();

// Asks the host to run its own update check ("checkForUpdates"), whose
// dialogs are the host's: false without a host service (the host is then not
// called) or when the host answers a platform error; true once the host took
// the request. Any other failure reaches the caller.
QCoro::Task<bool> checkForSoftwareUpdates();

// Forgets the kept availability answer (tests).
void resetSoftwareUpdateAvailabilityForTesting();

}  // namespace orvane::home
