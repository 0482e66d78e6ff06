/*
 * Derives from a selected item what its callout shows, the rectangle it may occupy, and the values
 * its scene and map actions need. Text and positions are checked first, and a result that lacks
 * what it needs comes back empty instead of half filled. sceneAtItemValues builds on
 * calloutScenePoint, whereas mapTargetOf applies its own position rules, which differ between
 * peaks and markers.
 */
#include "viewfinder/page/core/selected_item_callout_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace orvane::viewfinder {
namespace {

std::string trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\r\f\v";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kSpace);
  return std::string(text.substr(first, last - first + 1));
}

bool finite(const std::optional<double>& value) { return value && std::isfinite(*value); }

}  // namespace

std::string calloutTitle(const ViewfinderSelection& selection) {
  // Trimming serves only the blank test; the title goes out with its own spaces.
  if (!trimmed(selection.title).empty()) return selection.title;
  if (finite(selection.latitude) && finite(selection.longitude)) {
    char text[64];
    // snprintf stops at the buffer's size, so even a huge finite coordinate is cut off and not
    // written past the end.
    std::snprintf(text, sizeof text, "%.5f, %.5f", *selection.latitude, *selection.longitude);
    return text;
  }
  return selection.title;
}

std::optional<double> calloutDistance(const ViewfinderSelection& selection) {
  if (!std::isfinite(selection.eyeDistance) || selection.eyeDistance < 0) return std::nullopt;
  return selection.eyeDistance;
}

std::optional<CalloutPoint> calloutScenePoint(const ViewfinderSelection& selection) {
  // The fallback depends on presence, not on the value: a display latitude that is NaN is not
  // replaced by the item's own, and the result is then none.
  const std::optional<double> latitude = selection.displayLatitude ? selection.displayLatitude : selection.latitude;
  const std::optional<double> longitude = selection.displayLongitude ? selection.displayLongitude : selection.longitude;
  if (!finite(latitude) || !finite(longitude)) return std::nullopt;
  return CalloutPoint{*latitude, *longitude};
}

BodyRect calloutBounds(const CalloutRoom& room) {
  double right = room.width - kCalloutMargin;
  if (!room.rightPanel.empty()) right = std::min(right, room.rightPanel.left - kCalloutMargin);
  double left = kCalloutMargin;
  if (!room.leftPanel.empty()) left = std::max(left, room.leftPanel.right + kCalloutMargin);
  const double top = std::max(kCalloutMargin, room.topInset);
  // The bottom insets overlap, so the largest one counts and they are not added up.
  const double bottomLimit = std::max({kCalloutMargin, room.bottomInset, room.safeAreaBottom});
  // The minimum room wins over the right and bottom limits. With a left panel ending at 300 and a
  // right panel starting at 340, left is 308 and right would be 332, so it becomes 368.
  return {left, top, std::max(left + kCalloutMinimumRoom, right),
          std::max(top + kCalloutMinimumRoom, room.height - bottomLimit)};
}

std::optional<SceneAtItemValues> sceneAtItemValues(const ViewfinderSelection& selection) {
  const std::optional<CalloutPoint> point = calloutScenePoint(selection);
  if (!point) return std::nullopt;
  SceneAtItemValues values{.point = *point, .name = {}, .sceneHeight = {}, .groundElevation = selection.elevation};
  std::string name = trimmed(selection.title);
  if (!name.empty()) values.name = std::move(name);
  if (selection.isPeak) values.sceneHeight = 0;
  return values;
}

std::optional<MapTarget> mapTargetOf(const ViewfinderSelection& selection) {
  if (selection.isPeak) {
    // A peak is placed by its display position alone, with no fallback to latitude and longitude
    // as in calloutScenePoint.
    if (!finite(selection.displayLatitude) || !finite(selection.displayLongitude)) return std::nullopt;
    MapTarget target{.kind = MapTarget::Kind::location,
                     .itemId = {},
                     .point = {*selection.displayLatitude, *selection.displayLongitude},
                     .name = {}};
    if (!selection.title.empty()) target.name = selection.title;
    return target;
  }
  // A marker needs its source, id and own position, because all four are dereferenced below.
  if (!selection.source || !selection.itemId || !selection.latitude || !selection.longitude) return std::nullopt;
  const bool local = *selection.source == ModelSourceKind::local;
  return MapTarget{.kind = local ? MapTarget::Kind::localMarker : MapTarget::Kind::onlineMarker,
                   .itemId = *selection.itemId,
                   .point = {*selection.latitude, *selection.longitude},
                   .name = selection.title};
}

}  // namespace orvane::viewfinder
