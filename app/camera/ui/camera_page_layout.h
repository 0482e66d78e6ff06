#pragma once

#include <vector>

namespace orvane::camera {

// Screen orientations an application can ask the platform to keep to.
enum class ScreenOrientation { portraitUp, portraitDown, landscapeLeft, landscapeRight };

// Quarter turns for a page on a screen restricted to portrait: 1 when the
// orientations last requested are not empty, include neither landscape one,
// and the space is taller than wide; else 0.
int portraitLockQuarterTurns(double width, double height, const std::vector<ScreenOrientation>& requested);

// The width of a side-button slot on a screen `screenWidth` wide: (width −
// 176) / 2 − 16, clamped to 44..160.
double cameraSideButtonSlotWidth(double screenWidth);

}  // namespace orvane::camera
