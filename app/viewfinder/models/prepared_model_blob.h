#pragma once

#include <QImage>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "viewfinder/models/model_instance.h"

namespace orvane::viewfinder {

// The format tag that opens every prepared model blob.
inline constexpr std::int32_t kPreparedModelBlobTag = 1;

// The stored byte form of a prepared model instance (the placed-model
// store's blobs), little-endian: int32 tag 1, int32 byte length of a UTF-8
// JSON header {"triangles", "distance", "name", "bearing" (radians, null when
// not known), "base" (anchor altitude, m, or null), "shadows" (self-shadowing),
// "source" ("local", "parse" or null), "kind" ("model", "osm"), "id" (marker
// id), "lat", "lon" (anchor, degrees, or null), "cull" ("none", "backFaces",
// "largeFaces"), "opacity"}, then nine arrays, each after its int32 byte
// length (−1 for none): corner positions (float64, 9 per triangle), base
// colours (uint32 per triangle), specular colours (uint32), shininess
// (float32), refraction indices (float32), own texture coordinates (float64,
// 2 per corner), line positions (float64, 6 per line), line colours (uint32
// per line) and the highlights' eye (3 float64: east, north, up). The
// shiny-surface and texture arrays are none when the instance has none. The
// second part and the lit colours are not kept: the lit colours are made
// again by the relight.
std::string encodePreparedModelBlob(const ModelInstance& model);

// The instance of a prepared model blob, readied (initModelInstance) but not
// lit; none when the blob is malformed (wrong tag, a length past the end or
// below −1, a header that is no JSON object of the fields above, arrays whose
// counts disagree with the triangles, trailing bytes), and none for a blob
// with texture coordinates when no texture image is given (the texture is
// the given image). Never throws.
std::shared_ptr<ModelInstance> decodePreparedModelBlob(std::span<const std::byte> bytes,
                                                       const std::optional<QImage>& texture);

}  // namespace orvane::viewfinder
