#pragma once

namespace orvane::root {

// Fills what the desktop menu bar opens from the home page: the import guide
// of the mobile edition, the community page and the feedback composer.
void installFeatureHelp();

}  // namespace orvane::root
