#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/core/usdz_scene.h"

namespace orvane::host {

// Vertices of a source of 32-bit floats with at least 3 components per
// vector; a vector whose 12 bytes do not lie in the data is skipped.
std::vector<SceneVector> readVertices(const GeometrySource& source);

// Texture coordinates of a source of 32-bit floats with at least 2
// components per vector, as they stand (no flip); a vector whose 8 bytes do
// not lie in the data is skipped.
std::vector<Point2> readTexcoords(const GeometrySource& source);

// The index at position i: 8, 16 or otherwise 32 bits by the element's bytes
// per index. 0 when its bytes do not lie in the data, or for 0 bytes per index.
std::uint32_t readIndex(const GeometryElement& element, std::size_t i);

// The indices at positions 0 to count - 1.
std::vector<std::uint32_t> readAllIndices(const GeometryElement& element, std::size_t count);

// faceCount faces of `corners` indices each, face i taking the indices at
// corners * i up to corners * i + corners - 1.
std::vector<std::vector<std::uint32_t>> readFixedFaces(const GeometryElement& element, std::size_t corners,
                                                       std::size_t faceCount);

// The faces of an element by its primitive type; lines, points and an
// element of 0 bytes per index give none.
std::vector<std::vector<std::uint32_t>> readFaces(const GeometryElement& element);

}  // namespace orvane::host
