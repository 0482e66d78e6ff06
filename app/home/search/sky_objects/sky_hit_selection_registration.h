#pragma once

namespace orvane::home {

// Gives the sky-object search's selection handler the map camera, the
// viewfinder layers and the found comets and asteroids.
void registerSkyHitSelection();

}  // namespace orvane::home
