#pragma once

#include <span>
#include <string_view>

#include "planning/deep_sky/core/deep_sky_image_record.h"

namespace orvane::planning {

// The photo files that ship among the application's assets (146 of them); the
// others come from the photo server.
std::span<const std::string_view> bundledPhotoFiles();

// Whether the record's image file is one of the asset photo files (exact,
// case-sensitive).
bool isBundledThumbnail(const DeepSkyImageRecord& record);
bool isBundledPhotoFile(std::string_view fileName);

}  // namespace orvane::planning
