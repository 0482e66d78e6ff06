#pragma once

namespace orvane::home {

// What the sky search follows: the Sun, the Moon, or the sky (whose window
// search follows the Milky-Way core).
enum class SkySearchTarget { sun, moon, sky };

}  // namespace orvane::home
