#pragma once

#include <span>
#include <vector>

namespace orvane::viewfinder {

// A face of at least 350 m²: its squared area reaches this (m⁴).
inline constexpr double kLargeFaceSquaredArea = 122500;

// The square of each triangle's area (m⁴), |e1 × e2|² / 4 over its edge
// vectors, for nine coordinates per triangle; as 32-bit floats.
std::vector<float> faceSquaredAreas(std::span<const double> vertices);

// Whether any of the squared areas is that of a large face.
bool hasLargeFace(std::span<const float> squaredAreas);

}  // namespace orvane::viewfinder
