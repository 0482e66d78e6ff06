#pragma once

namespace orvane::root {

// Fills the display settings' front-page operations, the card availability
// check and the feature catalogue's tool-card glyphs.
void installFrontPagePorts();

}  // namespace orvane::root
