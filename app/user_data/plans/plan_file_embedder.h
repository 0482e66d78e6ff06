#pragma once

#include <qcoro/qcorotask.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "user_data/plans/core/embedded_file_text.h"
#include "user_data/plans/marker_photo_codec.h"
#include "user_data/store/core/user_data_item.h"

namespace orvane::user_data {

// The marker entries of shared plan documents with their files inside them:
// photos through the photo codec, the model texture as "modelTextureData".
// The textures folder is looked up on use: the given function, else
// sharedPlanFilesPort's.
class PlanFileEmbedder {
 public:
  explicit PlanFileEmbedder(MarkerPhotoCodec codec = MarkerPhotoCodec(),
                            std::function<std::filesystem::path()> texturesFolder = {});

  // The document entry of a stored marker row: its fields, its local photos
  // embedded and its texture added when it is an image in the textures folder.
  QCoro::Task<nlohmann::ordered_json> documentMarkerEntry(UserDataItem row) const;

  // A received entry with its embedded photos stored in the pictures folder
  // and named, and its embedded texture ("modelTextureData", which stays)
  // stored in the textures folder and named in "modelTexture". Throws
  // EmbeddedFileFormatError for a texture that does not read or is no image,
  // and what extractMarkerPhotos throws.
  QCoro::Task<nlohmann::ordered_json> materializeMarkerEntry(nlohmann::ordered_json entry, std::string sid) const;

  const MarkerPhotoCodec& photoCodec() const { return codec_; }

 private:
  std::optional<std::filesystem::path> texturesFolder() const;

  MarkerPhotoCodec codec_;
  std::function<std::filesystem::path()> texturesFolder_;
};

// Adds "modelTextureData" (the embedded file text) to the entry when its
// "modelTexture" is a safe name of a non-empty file in `folder` whose bytes
// decode as an image (checked in a worker); otherwise nothing.
QCoro::Task<nlohmann::ordered_json> embedModelTexture(nlohmann::ordered_json entry, std::filesystem::path folder);

// Stores a texture's bytes in `folder` under the lower-case hex MD5 of the
// bytes with ".png" (for bytes starting with the PNG signature) or ".jpg",
// unless a file of that name exists; answers the name.
std::string storeEmbeddedTexture(const std::filesystem::path& folder, const EmbeddedTexture& texture);

}  // namespace orvane::user_data
