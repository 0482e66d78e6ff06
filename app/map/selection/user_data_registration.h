#pragma once

namespace orvane::map {

// Gives the user data what it reads of the home map and does on it: the
// plan writer's camera, pending camera and scene ground, the lists'
// reference point, the landmark plans' pins and camera moves, the track
// import's KML regions, the usage reports' map key and the 3D tiles view's
// live web view and key use. Part of registerMapModule().
void registerUserDataMapViews();

}  // namespace orvane::map
