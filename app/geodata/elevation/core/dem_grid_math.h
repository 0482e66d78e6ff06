#pragma once

#include <optional>

namespace orvane::geodata {

// The tile zoom of a grid over a box from its larger span (degrees, clamped
// to 0.000001..4): round(log2(2880 / span)), clamped to 10..maxZoom.
int terrainGridZoom(double north, double east, double south, double west, int maxZoom);

// The key of the whole-degree HGT cell under a point:
// floor(lat) * 1000 + floor(lng) + 90180.
int hgtTileGridKey(double latitude, double longitude);

// How far a lowered grid lies below its inner grid at `distance` metres from
// its centre: depth * (1 - s^2 (3 - 2s)) with s = distance / radius, 0 from
// the radius on.
double terrainLowering(double distance, double depth, double radius);

// How far the terrain is lowered under a camera at `cameraElevation` over
// ground at `groundElevation`: the difference when the camera is more than
// 0.05 m below the ground, else none (also for a non-finite difference).
std::optional<double> cameraPitDrop(double groundElevation, double cameraElevation);

// Where the lowering by `drop` metres fades out: the distance at which the
// drop subtends 0.2 degrees, held to 200..20000 m.
double cameraPitRadius(double drop);

// Metres per degree of latitude used by the lowering and the point boxes.
inline constexpr double kMetresPerDegree = 111320.0;

}  // namespace orvane::geodata
