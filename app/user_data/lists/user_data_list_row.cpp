#include "user_data/lists/user_data_list_row.h"

namespace orvane::user_data {

const std::string& markerCategoryLabel(const UserDataRowBuilder& texts, std::optional<std::int64_t> iconId) {
  return texts.categoryLabel(markerIconCategory(iconId));
}

}  // namespace orvane::user_data
