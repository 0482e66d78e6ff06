#pragma once

namespace orvane::viewfinder {

// Registers the viewfinder area with the application: the ports of lower
// levels that the viewfinder's models and overlays answer. Start-up calls it
// once, with the other features.
void registerViewfinderModule();

}  // namespace orvane::viewfinder
