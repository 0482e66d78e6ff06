#pragma once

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

// Metres per degree of latitude used by the lowering and the point boxes.
inline constexpr double kMetresPerDegree = 111320.0;

}  // namespace orvane::geodata
