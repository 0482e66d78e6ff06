/*
 * Draws or clears the one radius circle on the home map, in two strengths of the theme's accent
 * colour.
 */
#include "map/pins/pin_radius.h"

#include <QColor>

#include "common/geo/geo_shapes.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_items.h"
#include "platform/ui/theme.h"

namespace orvane::map {
namespace {

std::uint32_t accentAt(double alpha) {
  QColor colour = platform::ui::Theme::application().colors().accent;
  colour.setAlphaF(static_cast<float>(alpha));
  // rgba() carries the alpha in the top byte: 0.55 becomes 140 of 255.
  return colour.rgba();
}

}  // namespace

void drawPinRadius(common::HomeMapPinKind kind, double radiusM) {
  const std::optional<common::GeoPoint> point = pinLocationNotifier(kind).value();
  // Written as a negated comparison so that a NaN radius also removes the circle.
  if (!point || !(radiusM > 0)) {
    removePinRadius();
    return;
  }
  MapPolygon circle{.id = kPinRadiusOwner,
                    .outerRing = common::circleRingClosed(*point, radiusM),
                    .strokeColour = accentAt(0.55),
                    .strokeWidth = 2,
                    .fillColour = accentAt(0.12)};
  homeMapItems().setOverlayShapes(kPinRadiusOwner, {}, {std::move(circle)});
}

// Both pin kinds draw under the same owner, so no kind is needed here.
void removePinRadius() { homeMapItems().removeOverlayShapes(kPinRadiusOwner); }

}  // namespace orvane::map
