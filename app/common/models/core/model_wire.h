#pragma once

#include <vector>

#include "common/models/core/footprint_loops.h"
#include "common/models/core/mesh_model.h"
#include "common/models/core/outline_geometry.h"

namespace orvane::common::inline models {

// The triangles of a mesh's faces (each polygon as a fan from its first
// vertex), leaving out faces that name a vertex the mesh lacks.
std::vector<MeshTriangle> meshTriangles(const MeshModel& mesh);

// The sides that outline a mesh: open edges and creases between triangles
// whose planes differ, found over vertices welded to 0.1 mm. Turned for the
// view.
std::vector<OutlineSegment> featureEdgeSegments(const std::vector<double>& vertices,
                                                const std::vector<MeshTriangle>& triangles, double angleDegrees);

// Each undirected segment once (by its ends to the millimetre), without
// segments of zero length, in their first order.
std::vector<OutlineSegment> dedupeSegments(const std::vector<OutlineSegment>& segments);

// The segments joined end to end into polylines: open chains from their odd
// ends first, then closed ones.
std::vector<std::vector<PlanePoint>> chainSegments(const std::vector<OutlineSegment>& segments);

// The segments without the chains whose box is smaller than size / 200
// (at least 5 cm) both ways.
std::vector<OutlineSegment> dropSmallChains(const std::vector<OutlineSegment>& segments, double size);

// The wire of a model: its feature edges and line segments (or, for a large
// model, the edges of an even sample of its triangles and lines), each once,
// without the short ones, at most 1200.
std::vector<OutlineSegment> modelWireSegments(const MeshModel& mesh, double angleDegrees);

// What the map draws of a model: with the footprint wanted and a model that
// is not elongated, its footprint loops, else its wire, else its convex
// outline; without the footprint its feature edges and lines without the
// small chains.
std::vector<OutlineSegment> modelOutlineSegments(const MeshModel& mesh, bool footprint, double angleDegrees);

}  // namespace orvane::common::models
