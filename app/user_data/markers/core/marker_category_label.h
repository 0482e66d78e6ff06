#pragma once

#include <string_view>

namespace orvane::user_data {

// Which text labels a marker category: its own word for the six picker
// categories, the generic "Category" word for anything else.
enum class MarkerCategoryLabel { general, terrain, camera, travel, building, nature, other };

// The label of a category name ("general", "terrain", "camera", "travel",
// "building", "nature"); names starting with "general_" (the category of a
// general icon id) count as general.
MarkerCategoryLabel markerCategoryLabelOf(std::string_view name);

}  // namespace orvane::user_data
