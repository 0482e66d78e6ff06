#pragma once

namespace orvane::viewfinder {

// Gives the user data the viewfinder's models and overlays: the textures
// folder that shared plan documents and the marker editor's model attachment
// carry (with the elevation sources the editor's dimensions read), the
// markers' model lookups (publication counts, metadata, search by MD5, with
// the stored and offline markers in a box), and the overlays a landmark
// plan's preview holds. Part of registerViewfinderModule().
void registerUserDataModels();

}  // namespace orvane::viewfinder
