#pragma once

namespace orvane::user_data {

// The marker bulk editor, with the arguments {"sids": [marker sid, ...]}.
inline constexpr const char* kMarkerBulkEditRoute = "root.marker_bulk_edit";

}  // namespace orvane::user_data
