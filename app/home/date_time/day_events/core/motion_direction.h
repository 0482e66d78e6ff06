#pragma once

namespace orvane::home {

// The screen angle (radians) of a body's motion between two positions a
// minute apart (degrees): 0 points right (growing azimuth), positive angles
// turn clockwise, towards falling altitude. The azimuth step is taken the
// short way round north (359 to 1 degree is +2).
double screenMotionAngle(double altitude1, double azimuth1, double altitude2, double azimuth2);

}  // namespace orvane::home
