#include "user_data/lists/user_data_list_row.h"

namespace orvane::user_data {

IconCategory iconCategoryOf(std::int64_t iconId) {
  if (iconId == 200 || iconId == 201 || (iconId >= 216 && iconId <= 220)) return IconCategory::camera;
  if (iconId >= 0 && iconId <= 99) return IconCategory::general;
  if (iconId >= 100 && iconId <= 199) return IconCategory::terrain;
  if (iconId >= 200 && iconId <= 299) return IconCategory::travel;
  if (iconId >= 300 && iconId <= 399) return IconCategory::building;
  if (iconId >= 400 && iconId <= 499) return IconCategory::nature;
  return IconCategory::other;
}

const std::string& iconCategoryLabel(const UserDataRowBuilder& texts, std::int64_t iconId) {
  return texts.categoryLabel(iconCategoryOf(iconId));
}

}  // namespace orvane::user_data
