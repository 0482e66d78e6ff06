#pragma once

namespace orvane::root {

// Answers the desktop host's Help menu (its feature search, opening a found
// feature, the feature index) from the home page.
void installFeatureHelp();

}  // namespace orvane::root
