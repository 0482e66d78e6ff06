#pragma once

namespace orvane::home {

// Gives the home menu its card openers, the services that exist (the
// provider keys, the tool groups, the privacy document, the update check),
// the feature locator's anchors and slider reset, the desktop menu bar's
// pages by route name and the feature finder's index.
// Part of registerHomeModule().
void registerHomeMenu();

}  // namespace orvane::home
