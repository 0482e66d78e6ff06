#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::user_data {

// The preference key of a marker editor's draft: "marker_editor_draft_" and
// the marker's sid; for a marker without sid its latitude and longitude each
// with 5 decimals and its place purpose's code, joined by "_".
std::string markerDraftKey(const std::optional<std::string>& sid, double latitude, double longitude,
                           std::string_view purposeCode);

}  // namespace orvane::user_data
