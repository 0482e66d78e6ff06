#include "user_data/plans/core/staged_photo_reference.h"

#include <cstdint>
#include <vector>

namespace orvane::user_data {
namespace {

// The binary subtype of a reference: "S".
constexpr std::uint64_t kStagedPhotoSubtype = 0x53;

}  // namespace

nlohmann::ordered_json stagedPhotoReference(const StagedPhoto& photo) {
  // The name, a NUL (which a safe name never holds), then the file's path.
  const std::string file = photo.file.string();
  std::vector<std::uint8_t> bytes(photo.name.begin(), photo.name.end());
  bytes.push_back(0);
  bytes.insert(bytes.end(), file.begin(), file.end());
  return nlohmann::ordered_json::binary(std::move(bytes), kStagedPhotoSubtype);
}

std::optional<StagedPhoto> stagedPhotoOf(const nlohmann::ordered_json& value) {
  if (!value.is_binary()) return std::nullopt;
  const auto& bytes = value.get_binary();
  if (!bytes.has_subtype() || bytes.subtype() != kStagedPhotoSubtype) return std::nullopt;
  std::size_t end = 0;
  while (end < bytes.size() && bytes[end] != 0) ++end;
  if (end == bytes.size()) return std::nullopt;
  const auto separator = bytes.begin() + static_cast<std::ptrdiff_t>(end);
  return StagedPhoto{std::string(bytes.begin(), separator),
                     std::filesystem::path(std::string(separator + 1, bytes.end()))};
}

}  // namespace orvane::user_data
