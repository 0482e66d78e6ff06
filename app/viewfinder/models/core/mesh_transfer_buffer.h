#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "viewfinder/models/core/placed_mesh.h"

namespace orvane::viewfinder {

// The format tag that opens every transfer buffer.
inline constexpr std::int32_t kMeshTransferBufferTag = 7;

// The stored byte form of a placed mesh (the blob of a "resolved_geometry"
// row), little-endian: int32 tag 7, vertex count n, face count f, texture
// value count u (0 without `uvs`), edge count s; float64 baseAltitude,
// anchorLatitude, anchorLongitude; n float64 latitudes, n float64
// longitudes, n float32 altitudes; f face records of 32 bytes (int32 a, b,
// c, colour, uvIndex, specularColour; float32 shininess, refractionIndex);
// u float32 texture values; s edge records of 12 bytes (int32 a, b,
// colour). Exactly 44 + 20 n + 32 f + 4 u + 12 s bytes.
std::string encodeMeshTransferBuffer(const PlacedMesh& mesh);

// The placed mesh of a transfer buffer; none when the tag is not 7, the
// vertex count is negative or a read runs past the end. A face, texture or
// edge count of 0 or below gives no items (no texture values: `uvs` none).
// Bytes after the last edge record are ignored. Never throws.
std::optional<PlacedMesh> decodeMeshTransferBuffer(std::span<const std::byte> bytes);

}  // namespace orvane::viewfinder
