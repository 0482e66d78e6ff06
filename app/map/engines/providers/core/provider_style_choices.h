#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "map/engines/core/home_map_style.h"
#include "map/engines/core/style_display_name.h"

namespace orvane::map {

// The map styles a provider's card lets the user choose among, in order;
// empty for a provider without a choice of styles.
std::vector<HomeMapStyle> providerStyleChoices(std::string_view providerId);

// "Standard" or "Satellite" for the AMap, Tencent and Baidu styles; the enum
// name for any other style.
std::string chinaStyleLabel(const StyleLabelMessages& messages, HomeMapStyle style);
// "Google " + the style word for the three Google mirror styles; the enum
// name for any other style.
std::string googleStyleLabel(const StyleLabelMessages& messages, HomeMapStyle style);

// Whether a style counts as chosen: all do while nothing is stored.
bool isStyleChosen(const std::optional<std::vector<std::string>>& storedLayers, HomeMapStyle style);

}  // namespace orvane::map
