#pragma once

namespace orvane::root {

// Gives the sky-object search's selection handler the root's home route and
// whether it is in front.
void installSkyObjectSearchPorts();

}  // namespace orvane::root
