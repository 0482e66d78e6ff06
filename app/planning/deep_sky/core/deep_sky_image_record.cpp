/*
 * Resolves catalogue objects to their picture records and asset paths. The map is filled once on
 * construction and only read afterwards.
 */
#include "planning/deep_sky/core/deep_sky_image_record.h"

namespace orvane::planning {

DeepSkyImageIndex::DeepSkyImageIndex(std::span<const DeepSkyImageRecord> table) {
  for (const DeepSkyImageRecord& record : table) byId_[record.id] = &record;
  for (const DeepSkyImageRecord& record : table) {
    // Aliases need their own pass: in a single one, the own id of a later record would overwrite
    // an alias entered earlier.
    for (const std::string& alias : record.aliasIds) byId_[alias] = &record;
  }
}

const DeepSkyImageRecord* DeepSkyImageIndex::find(std::string_view id) const {
  // The map has std::string keys and no transparent lookup, hence the copy.
  const auto found = byId_.find(std::string(id));
  return found == byId_.end() ? nullptr : found->second;
}

const DeepSkyImageRecord* imageRecordFor(const DeepSkyImageIndex& index, const common::DeepSkyObject& object) {
  if (const DeepSkyImageRecord* record = index.find(object.id)) return record;
  for (const std::string& alias : object.aliases) {
    if (const DeepSkyImageRecord* record = index.find(alias)) return record;
  }
  return nullptr;
}

std::string deepSkyImageAssetPath(const DeepSkyImageRecord& record) {
  return std::string(kDeepSkyImageFolder) + record.imageFile;
}

}  // namespace orvane::planning
