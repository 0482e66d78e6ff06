#pragma once

namespace orvane::root {

// Fills the display settings' front-page operations, the card availability
// check and the builders of the front page's three sky cards.
void installFrontPagePorts();

}  // namespace orvane::root
