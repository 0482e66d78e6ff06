#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "viewfinder/scene/core/scene_projection.h"
#include "viewfinder/scene/core/triangle_batch.h"

namespace orvane::viewfinder {

// Bisection steps that place the point where an edge leaves the visible
// part of the view: the point lies within 1/65536 of the edge's length of the
// boundary, on its visible side.
inline constexpr int kVisibilityBisectionSteps = 16;

// The fraction along the edge from `shown` (in front of the camera) to
// `hidden` (not) where visibility ends, after kVisibilityBisectionSteps
// halvings of 0..1: the last fraction found in front of the camera.
double visibilityBoundaryAlong(const ViewProjection& projection, const CameraPoint& shown, const CameraPoint& hidden);

// Draws the visible part of mesh triangle (a, b, c) whose corners are only
// partly in front of the camera: the polygon of the visible corners (in
// corner order) and, on each edge between a visible and a hidden corner, the
// point where visibility ends, projected with its texture coordinates and
// colour interpolated along the edge; its fan triangles (0, i, i + 1) go
// through clipFanTriangle into `sink`. Positions are east, north, up (m) per
// vertex, `flatHeight` replacing every up when given; `textureCoords` (u, v
// per vertex) and `colours` (ARGB per vertex) may be empty (0 and white).
// Adds nothing when no corner is visible.
void clipPartialTriangle(const ViewProjection& projection, std::span<const double> positions,
                         std::span<const double> textureCoords, std::span<const std::uint32_t> colours, std::size_t a,
                         std::size_t b, std::size_t c, std::optional<double> flatHeight, ViewportSize size,
                         TriangleSink& sink);

}  // namespace orvane::viewfinder
