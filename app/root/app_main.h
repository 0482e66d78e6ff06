#pragma once

namespace orvane::root {

// The application's entry, run once by the host after it has shown its window:
// wires start-up and attaches the root view to the host's view.
void appMain();

}  // namespace orvane::root
