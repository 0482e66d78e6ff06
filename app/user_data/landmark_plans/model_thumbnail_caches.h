#pragma once

#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "common/models/core/mesh_model.h"

namespace orvane::user_data {

// The model thumbnails' caches, kept for the life of the process and made
// empty on first use. An entry holding none records that the thumbnail or
// the model could not be made. UI loop only.
struct ModelThumbnailCaches {
  // Thumbnail pictures by thumbnail key (model id, pixel size and colour).
  std::unordered_map<std::string, std::optional<QImage>> images;
  // Decoded model geometry by model id.
  std::unordered_map<std::string, std::optional<std::shared_ptr<const common::MeshModel>>> geometry;
};

ModelThumbnailCaches& modelThumbnailCaches();

}  // namespace orvane::user_data
