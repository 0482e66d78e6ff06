#pragma once

namespace orvane::root {

// Gives the cards' report links the feedback composer: a report opens it as
// the menu's feedback entry does.
void installFeedbackPorts();

}  // namespace orvane::root
