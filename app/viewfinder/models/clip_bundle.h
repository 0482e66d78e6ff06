#pragma once

#include <QImage>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "viewfinder/models/model_instance.h"

namespace orvane::viewfinder {

// The tag that opens every clip bundle: the bytes "1LCP" (int32 0x50434C31).
inline constexpr std::int32_t kClipBundleTag = 0x50434C31;

// A prepared model before and after its terrain clip: the base instance and
// the clipped one or none; the clipped instance's second part is the
// companion the clip split off, or none.
struct ClipBundle {
  std::shared_ptr<ModelInstance> base;
  std::shared_ptr<ModelInstance> clipped;
};

// The stored clip bundle, little-endian: the tag "1LCP", the byte lengths of
// the base, clipped and companion blobs (int32; −1 for an absent clipped
// instance or companion), then the present blobs one after another, each a
// prepared model blob (encodePreparedModelBlob). 16 bytes plus the lengths.
std::string encodeClipBundle(const ModelInstance& base, const ModelInstance* clipped);

// The bundle of the bytes; none when the tag differs, the base length is
// negative or a length is below −1, the lengths do not add up to the bytes
// exactly, a companion comes without a clipped instance, or a blob does not
// decode (decodePreparedModelBlob, with `texture`). Never throws.
std::optional<ClipBundle> decodeClipBundle(std::span<const std::byte> bytes, const std::optional<QImage>& texture);

}  // namespace orvane::viewfinder
