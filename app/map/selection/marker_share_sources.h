#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "map/selection/core/marker_share_document.h"
#include "user_data/store/core/user_data_item.h"

namespace orvane::map {

// What a stored marker row gives the share entry: its title, values, WGS-84
// position (as the store reads it) and icon.
MarkerShareSource markerShareSourceOf(const user_data::UserDataItem& item);

// The stored, not deleted marker rows of the sids, in the sids' order; sids
// without such a row are left out.
QCoro::Task<std::vector<user_data::UserDataItem>> loadMarkerShareItems(std::vector<std::string> sids);

// The entry with the marker's photos and model texture carried inside it, so
// that the file stands on its own: each "pictures" name whose file is in
// `picturesFolder` becomes "EMBED:" + name + ":" + Base64 of its bytes, and
// a readable "modelTexture" in `texturesFolder` adds "modelTextureData" in
// the same form. Names that are not plain file names and files that cannot
// be read are left as they are.
nlohmann::ordered_json embedMarkerFiles(nlohmann::ordered_json entry, const std::filesystem::path& picturesFolder,
                                        const std::optional<std::filesystem::path>& texturesFolder);

}  // namespace orvane::map
