#pragma once

#include <functional>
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

// The stored layer choice (style names) of a provider id, none while none is stored.
using StoredProviderLayers = std::function<std::optional<std::vector<std::string>>(std::string_view providerId)>;

// The style families whose layers the user may switch off one by one, each
// with the provider id whose stored layers govern it, in family order:
// AMap, Tencent, Baidu, MapTiler, Thunderforest and the Google mirror styles.
struct TileStyleFamily {
  std::string_view providerId;
  std::vector<HomeMapStyle> styles;
};
const std::vector<TileStyleFamily>& tileStyleFamilies();

// Whether the raster map offers `style`: a style of a family counts when its
// provider's stored layers choose it (all do while none are stored), the
// three Google mirror styles all counting while "google_china_tiles" names
// none of them; a style of no family counts.
bool isStyleOffered(HomeMapStyle style, const StoredProviderLayers& storedLayers);

}  // namespace orvane::map
