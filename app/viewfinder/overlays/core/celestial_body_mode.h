#pragma once

namespace orvane::viewfinder {

// How the Sun and Moon are drawn over the views.
enum class CelestialBodyMode { circle, image, off, realImage };

}  // namespace orvane::viewfinder
