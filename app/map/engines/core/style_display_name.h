#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "map/engines/core/home_map_style.h"

namespace orvane::map {

// The text of a message key in the current catalogue.
using StyleLabelMessages = std::function<std::string(std::string_view key)>;

// The label of a style for lists and chips: brand and style word.
std::string styleDisplayName(const StyleLabelMessages& messages, HomeMapStyle style);
// "MapTiler " + the style word; none for a style of another provider.
std::optional<std::string> maptilerStyleLabel(const StyleLabelMessages& messages, HomeMapStyle style);
// "Thunderforest " + the style word; none for a style of another provider.
std::optional<std::string> thunderforestStyleLabel(const StyleLabelMessages& messages, HomeMapStyle style);

// a + " " + b, except between two CJK characters (no space); an empty part
// gives the other alone.
std::string joinLabelParts(std::string_view a, std::string_view b);

}  // namespace orvane::map
