#pragma once

namespace orvane::home {

// The home map's selection as the home page's back order sees it, and the
// home refresh the selection asks for after a change.
void registerHomeSelection();

}  // namespace orvane::home
