#pragma once

namespace orvane::root {

// Installs the marker photo codec's two data hooks in the user-data sync
// service: marker data sent to the backend carries its photos embedded, and
// marker data received has them written to the pictures folder.
void installMarkerPictureHooks();

// Gives the plan export the shared plan document (its markers' photos and
// textures embedded), the textures folder and the file name dialog, and
// installs the photo sync hooks.
void installUserDataPlanDocuments();

}  // namespace orvane::root
