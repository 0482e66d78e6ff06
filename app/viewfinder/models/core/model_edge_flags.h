#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace orvane::viewfinder {

// Feature edges of a triangle list (nine values per triangle, metres): one
// byte per corner, corner k's byte standing for the edge from corner k to
// corner (k + 1) mod 3. Corners are welded on a 1 cm grid; an edge is drawn
// at its first occurrence only, and not at all when a later triangle sharing
// it lies in nearly the same plane (|cos| of the normals ≥ 0.9994).
std::vector<std::uint8_t> modelEdgeFlags(std::span<const double> vertices);

}  // namespace orvane::viewfinder
