/*
 * Packs a model, its optional clipped form and that form's second part into one byte string, and
 * unpacks it again. The string starts with four 32-bit integers, the tag and three lengths,
 * followed by the blobs in the same order. Writer and reader must change together, since the
 * reader refuses a string whose size differs from what the header announces.
 */
#include "viewfinder/models/clip_bundle.h"

#include <array>

#include "viewfinder/models/core/blob_bytes.h"
#include "viewfinder/models/prepared_model_blob.h"

namespace orvane::viewfinder {

std::string encodeClipBundle(const ModelInstance& base, const ModelInstance* clipped) {
  const std::string baseBlob = encodePreparedModelBlob(base);
  const std::optional<std::string> clippedBlob =
      clipped ? std::optional(encodePreparedModelBlob(*clipped)) : std::nullopt;
  const std::optional<std::string> companionBlob =
      clipped && clipped->secondPart ? std::optional(encodePreparedModelBlob(*clipped->secondPart)) : std::nullopt;
  // -1 marks an absent blob, which keeps it distinct from a present one of length 0.
  const auto length = [](const std::optional<std::string>& blob) {
    return blob ? static_cast<std::int32_t>(blob->size()) : -1;
  };
  BlobWriter out;
  out.int32(kClipBundleTag);
  out.int32(static_cast<std::int32_t>(baseBlob.size()));
  out.int32(length(clippedBlob));
  out.int32(length(companionBlob));
  out.bytes(baseBlob);
  if (clippedBlob) out.bytes(*clippedBlob);
  if (companionBlob) out.bytes(*companionBlob);
  return std::move(out.result());
}

std::optional<ClipBundle> decodeClipBundle(std::span<const std::byte> bytes, const std::optional<QImage>& texture) {
  BlobReader in(bytes);
  if (in.int32() != kClipBundleTag) return std::nullopt;
  std::array<std::int32_t, 3> lengths{};
  // A header that ends early yields -2, which the checks below refuse; -1 would pass as an absent
  // blob.
  for (std::int32_t& length : lengths) length = in.int32().value_or(-2);
  if (lengths[0] < 0 || lengths[1] < -1 || lengths[2] < -1) return std::nullopt;
  // In 64 bits: three lengths near 2^31 must not wrap round to the size.
  std::uint64_t total = 16;
  // Starts from the 16 header bytes: lengths 100, 40 and -1 require 156 bytes in all.
  for (const std::int32_t length : lengths) total += length > 0 ? static_cast<std::uint64_t>(length) : 0;
  if (total != bytes.size()) return std::nullopt;
  // A second part hangs on the clipped model, so it cannot come without one.
  if (lengths[1] == -1 && lengths[2] != -1) return std::nullopt;
  std::array<std::shared_ptr<ModelInstance>, 3> instances;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    if (lengths[i] == -1) continue;
    // Each take moves the reader on, so the blobs must be read in the order they were written.
    const auto blob = in.take(static_cast<std::size_t>(lengths[i]));
    if (!blob) return std::nullopt;
    instances[i] = decodePreparedModelBlob(*blob, texture);
    if (!instances[i]) return std::nullopt;
  }
  if (instances[1]) instances[1]->secondPart = instances[2];
  return ClipBundle{.base = std::move(instances[0]), .clipped = std::move(instances[1])};
}

}  // namespace orvane::viewfinder
