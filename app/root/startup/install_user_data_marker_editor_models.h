#pragma once

namespace orvane::root {

// Fills what the marker editor's model attachment and dimensions section need
// of the 3D models and the elevation sources: the model textures folder and
// the readings of every source.
void installMarkerEditorModelPorts();

}  // namespace orvane::root
