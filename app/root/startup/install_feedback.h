#pragma once

namespace orvane::root {

// Gives the feedback messages the application's and the system's identity,
// which the root reads from its package information.
void installFeedbackPorts();

}  // namespace orvane::root
