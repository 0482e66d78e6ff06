#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace orvane::user_data {

// An embedded photo of an imported document that was decoded while the
// document was read and written to a file of its own, to be moved into the
// pictures folder when its marker is stored. In the marker's "pictures" it
// stands where the embedded file text stood, as a binary value: JSON text
// never reads as one, so no document can name a file this way.
struct StagedPhoto {
  std::string name;  // the safe file name the photo was embedded under
  std::filesystem::path file;
  friend bool operator==(const StagedPhoto&, const StagedPhoto&) = default;
};

nlohmann::ordered_json stagedPhotoReference(const StagedPhoto& photo);

// The staged photo a value stands for; none for any other value.
std::optional<StagedPhoto> stagedPhotoOf(const nlohmann::ordered_json& value);

}  // namespace orvane::user_data
