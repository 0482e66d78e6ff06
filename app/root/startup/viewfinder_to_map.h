#pragma once

namespace orvane::root {

// The marker sheets' 3D model previews read their textures from the
// viewfinder's model folder.
void connectViewfinderToMap();

}  // namespace orvane::root
