#pragma once

namespace orvane::root {

// Fills the ports of the lower folders (each folder's ports.h) with the
// services of the areas above them: every area that provides ports fills them
// in its own install_<area>.cpp, called from here. Runs once, before any view
// exists. Required ports still empty afterwards are logged by name; using one
// throws common::PortError naming it.
void installPorts();

}  // namespace orvane::root
