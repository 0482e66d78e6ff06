#pragma once

#include <optional>
#include <vector>

namespace orvane::viewfinder {

// Whether a projected sky marker at (x, y) is near enough a canvas of
// `width` × `height` to be drawn: within one canvas size beyond each edge
// (-w ≤ x ≤ 2w, -h ≤ y ≤ 2h).
bool isNearCanvas(double width, double height, double x, double y);

// Two number lists are the same when both are missing, or both are there
// with equal lengths and every pair equal or both not-a-number.
bool sameNumberLists(const std::optional<std::vector<double>>& a, const std::optional<std::vector<double>>& b);

}  // namespace orvane::viewfinder
