#pragma once

namespace orvane::root {

// Opens the asteroid catalogue from its tool card ("asteroid_catalog") and
// lends it the deep-sky sky-name tables for the names of famous asteroids.
void installWeatherBodies();

}  // namespace orvane::root
