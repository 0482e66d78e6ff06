#pragma once

namespace orvane::root {

// Gives the backend requests the signed-in user of the account service, so
// that they carry its session.
void installAccountPorts();

}  // namespace orvane::root
