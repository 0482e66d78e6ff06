#pragma once

#include <cstdint>
#include <string>

namespace orvane::user_data {

// The round badge of a backend marker's icon: colours by icon category and
// the variants a badge is drawn in. Colours are 0xAARRGGBB.

// The category colour of an icon id: 0 to 12 each their own, 13 to 99 grey,
// 100 to 199 blue, the camera ids (200, 201, 216 to 220) orange, the other
// 200s magenta, 300s cyan, 400s green, any other grey.
std::uint32_t markerCategoryColour(int iconId);

// How a badge is drawn.
struct MarkerBadgeOptions {
  bool highlighted = false;
  bool active = true;
  bool hasModel = false;
  double opacity = 1.0;
};

// The badge cache key: "<icon>:<ratio>:<highlighted>:<hasModel>:<active>:<opacity>"
// with the ratio and the opacity to 2 decimals, for example 201:2.00:false:false:true:1.00.
std::string markerBadgeKey(int iconId, double pixelRatio, const MarkerBadgeOptions& options);

// The colour inside the rings: the category colour when highlighted, else
// white at alpha 0.6 for a marker with a model, else white.
std::uint32_t markerBadgeInnerColour(int iconId, const MarkerBadgeOptions& options);

// The tint of the icon picture: red (#DD2222) when not active, else white when
// highlighted, else the category colour.
std::uint32_t markerBadgeIconTint(int iconId, const MarkerBadgeOptions& options);

}  // namespace orvane::user_data
