#include "user_data/home_map/core/server_marker_icon_keys.h"

#include "common/markers/core/marker_icon_category.h"

namespace orvane::user_data {

std::map<std::string, int> serverMarkerIconKeys(const std::vector<int>& iconIds) {
  std::map<std::string, int> keys;
  for (const int iconId : iconIds) keys.try_emplace(common::markerIconCategory(iconId), iconId);
  return keys;
}

}  // namespace orvane::user_data
