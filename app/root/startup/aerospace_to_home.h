#pragma once

namespace orvane::root {

// The home page's post-first-frame start attaches the live aircraft feed's
// listeners and loads its source settings.
void connectAerospaceToHome();

}  // namespace orvane::root
