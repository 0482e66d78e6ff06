#pragma once

namespace orvane::root {

// Wires the 3D tiles: the view's crash-report name and key use counts, the
// camera pin's automatic 3D ground (the hidden probe and the deck height
// offer on the home page) and the camera height editors' ground surfaces
// picker.
void installThreeDTilesPorts();

}  // namespace orvane::root
