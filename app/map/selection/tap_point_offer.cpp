/*
 * Turns a tapped place into a pickTapPoint call whose action selects the location. An empty name
 * is replaced only in the title shown; the selection itself gets none.
 */
#include "map/selection/tap_point_offer.h"

#include <optional>

#include "map/selection/home_selection.h"
#include "map/selection/ports.h"
#include "map/selection/tap_point_pick.h"

namespace orvane::map {
namespace {

constexpr double kTapPointRadius = 56;

std::string selectedPointTitle() {
  if (const auto& text = selectionChooserPort.get().messageText) return text("hmap_selected_point");
  // Without the map's messages there is no text to show.
  return {};
}

}  // namespace

void offerTapPointSelection(const common::GeoPoint& point, const std::string& name) {
  const std::string title = name.empty() ? selectedPointTitle() : name;
  const std::optional<std::string> selectedName = name.empty() ? std::nullopt : std::optional<std::string>(name);
  // The point and name are captured by value, because the action may run later, from the chooser.
  pickTapPoint(point, "place_outlined", title, [point, selectedName] { selectMapLocation(point, selectedName); },
               kTapPointRadius);
}

}  // namespace orvane::map
