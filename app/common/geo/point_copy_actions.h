#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/geo/geo_point.h"

namespace orvane::common::inline geo {

// The computations behind the pin callouts' copy actions and the entry of the
// scene pin by distance or bearing; the menus, sheets, clipboard and messages
// that present them belong to the views.

// What the copy menu of a named point offers.
enum class PointCopyChoice { coordinates, name };

struct PointCopyMenuEntry {
  PointCopyChoice value;
  std::string titleKey;  // message key of the entry's title
  std::string subtitle;  // the text that the entry copies
};

// The two entries (coordinates, then name) offered for a point named `name`;
// empty when the trimmed name is empty, in which case the coordinates are
// copied at once.
std::vector<PointCopyMenuEntry> pointCopyMenuEntries(std::string_view name, const std::string& coordinateText);

// The text a chosen entry copies: the trimmed name for `name`, else the coordinate text.
std::string pointCopyText(PointCopyChoice choice, std::string_view name, const std::string& coordinateText);

// Which scene-pin value the user types.
enum class ScenePinField { distance, azimuth };

// Distance (metres, geodesic) and initial bearing (degrees, 0 <= b < 360) from the camera pin to the scene pin.
struct ScenePinMeasure {
  double distanceMetres = 0;
  double bearingDegrees = 0;
};
ScenePinMeasure measureScenePin(const GeoPoint& camera, const GeoPoint& scene);

// The value offered for editing: the distance in kilometres, or in miles with
// US customary units; or the bearing brought into 0 <= b < 360.
double scenePinValueToEdit(ScenePinField field, const ScenePinMeasure& measure, bool usesImperialUnits);

// The prefilled field text: 2 decimals, then trailing zeros and a bare point
// removed (12.50 -> "12.5", 3.00 -> "3").
std::string scenePinValueText(double value);

// The new scene pin after the user entered `enteredValue` for `field`; the other
// value of `measure` stays. Distances come back from kilometres (or miles).
GeoPoint scenePinAfterEdit(const GeoPoint& camera, ScenePinField field, const ScenePinMeasure& measure,
                           double enteredValue, bool usesImperialUnits);

}  // namespace orvane::common::geo
