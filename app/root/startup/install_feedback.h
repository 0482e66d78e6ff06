#pragma once

namespace orvane::root {

// Gives the home menu button and the menu's community entry the feedback
// replies' unread total as their badge, and the feedback messages the
// application's and the system's identity.
void installFeedbackPorts();

}  // namespace orvane::root
