#pragma once

namespace orvane::home {

// What the sky search follows: the Sun, the Moon, or the sky (whose window
// search follows the Milky-Way core).
enum class SkySearchTarget { sun, moon, sky };

// The kinds of night-sky objects a sky search looks for.
enum class SkySearchSkyKind { stars, planets, deepSky, comets, milkyWay };

}  // namespace orvane::home
