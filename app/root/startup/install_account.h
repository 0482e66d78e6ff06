#pragma once

namespace orvane::root {

// Gives the backend requests the signed-in user of the account service, so
// that they carry its session, and starts the home banner that asks to sign in
// again when the backend ends the session.
void installAccountPorts();

}  // namespace orvane::root
