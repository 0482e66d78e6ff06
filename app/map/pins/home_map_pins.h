#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/geo/geo_point.h"
#include "common/geo/home_map_pin_kind.h"
#include "map/pins/core/pin_placement_rules.h"
#include "map/pins/core/scene_height_candidate.h"
#include "platform/core/value_notifier.h"

class QWidget;

namespace orvane::map {

using common::HomeMapPinKind;

// The home map's two pins: the camera pin (where the photographer stands)
// and the scene pin (what is photographed). The notifiers live for the
// process and are used on the UI loop; a pin moves only through
// placeHomeMapPin, so that every move has the same consequences.

// "camera" or "scene": the kind's name inside view identifiers.
std::string_view pinKindName(HomeMapPinKind kind);
// The map marker id of the pin: "home_map_pin_camera" or "home_map_pin_scene".
std::string pinMarkerId(HomeMapPinKind kind);
// The pin of a map marker id, or none for another marker.
std::optional<HomeMapPinKind> pinKindOfMarkerId(std::string_view markerId);

// The pin points, WGS-84; empty while the pin is not placed.
platform::ValueNotifier<std::optional<common::GeoPoint>>& cameraPinLocation();
platform::ValueNotifier<std::optional<common::GeoPoint>>& scenePinLocation();
platform::ValueNotifier<std::optional<common::GeoPoint>>& pinLocationNotifier(HomeMapPinKind kind);
// The pin the user selected on the map, or none.
platform::ValueNotifier<std::optional<HomeMapPinKind>>& selectedPin();
// Empties the selected pin when it is set.
void clearSelectedPin();
// The name of what the scene pin marks (a peak, a marker, a plan's subject), or none.
platform::ValueNotifier<std::optional<std::string>>& sceneLabel();
// A label (stored trimmed) that the next scene placement takes when it is given none.
void setPendingSceneLabel(const std::string& text);

// The pin colour: camera (63, 109, 181), scene (236, 54, 96).
PinRgb pinColour(HomeMapPinKind kind);
// The hue of the pin colour in the HSV model, degrees.
double pinMarkerHue(HomeMapPinKind kind);

// How a placement runs. `context` is the view under which messages about the
// scene height show (none: the home page's scene-height handler). The scene
// takes `sceneLabel`; the camera takes `checkRooftop`, `keepCameraHeight` and
// `resolveGroundElevation`. `previousPoint` replaces the pin's current point
// as the point the move is measured from.
struct PinPlacementOptions {
  const QWidget* context = nullptr;
  std::optional<std::string> sceneLabel{};
  bool checkRooftop = false;
  bool keepCameraHeight = false;
  bool resolveGroundElevation = true;
  std::optional<common::GeoPoint> previousPoint{};
};

// Moves the pin of `kind` to `point`, or clears it for none. An invalid point
// changes nothing. Publishes the point and the pin marker at once; the work a
// move starts (ground elevation, rooftop probe, nearby scene heights, transit
// snaps, preference writes) is not awaited and lands only while its
// generation is the latest.
void placeHomeMapPin(HomeMapPinKind kind, std::optional<common::GeoPoint> point, PinPlacementOptions options = {});

// The rail and menu action of a pin: clears a placed pin, else places it at
// the map centre (checking the rooftop), and says so for 1 second under
// `context`; with the map not ready it says only that.
void togglePinAtMapCenter(const QWidget* context, HomeMapPinKind kind);

// The nearby-marker lookup set the scene height from `candidate` (its height
// and title): tells the
// user (2 s under a still-shown `context`, else through the home page's
// scene-height handler) while `generation` and `point` are still the scene's.
void announceSceneHeightFromMarker(int generation, const common::GeoPoint& point,
                                   const SceneHeightCandidate& candidate, const QWidget* context);

// The scene generation: grows with every move of the scene pin.
int sceneGeneration();

}  // namespace orvane::map
