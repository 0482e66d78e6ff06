/*
 * Turns markers into pins and name labels placed as the camera's eye sees them. Both builders take
 * the marker's base altitude from the terrain, convert it to an apparent position around the
 * camera, then test whether the terrain hides it; sceneLabelOf reshapes the result for drawing.
 * Icons pass through one process-wide map that has no lock, so icon loading has to stay on one
 * thread at a time.
 */
#include "viewfinder/scene_loading/scene_marker_pin.h"

#include <QFile>
#include <cmath>
#include <map>

#include "common/geo/local_frames.h"
#include "user_data/lists/core/marker_icons.h"
#include "viewfinder/models/placed_model_keys.h"
#include "viewfinder/scene_loading/core/ground_drape.h"
#include "viewfinder/scene_loading/core/marker_colours.h"

namespace orvane::viewfinder {
namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// A name made only of blanks counts as none; a name that passes is still shown untrimmed.
bool showsName(const common::OnlineModelMarker& marker) { return marker.showName && !trimmed(marker.name).empty(); }

// An id present with an empty value means its picture was already looked for and not found, which
// differs from an id that is absent.
std::map<std::int64_t, std::optional<QImage>>& markerIcons() {
  static std::map<std::int64_t, std::optional<QImage>> icons;
  return icons;
}

// The fields that a pin and a label share. The altitude is set first because the apparent
// direction is computed from it; it stays the real height, while sceneUp holds the height as seen.
SceneMarkerPin placedPin(const SolidsTerrain& terrain, const common::OnlineModelMarker& marker,
                         ModelSourceKind source) {
  SceneMarkerPin pin;
  pin.altitude = terrain.markerBaseAltitude(marker);
  const common::ApparentPosition seen =
      common::apparentDirectionToPoint(pin.altitude, terrain.eyeAltitude, marker.latitude, terrain.cameraLatitude,
                                       marker.longitude, terrain.cameraLongitude);
  pin.east = seen.east;
  pin.north = seen.north;
  pin.sceneUp = seen.up;
  pin.name = marker.name;
  pin.latitude = marker.latitude;
  pin.longitude = marker.longitude;
  pin.markerId = marker.id;
  pin.source = source;
  return pin;
}

}  // namespace

double SolidsTerrain::groundAt(double latitude, double longitude) const {
  if (grid) {
    if (const std::optional<double> here = grid->elevationAt(latitude, longitude)) return *here;
  }
  return cameraElevation;
}

double SolidsTerrain::markerBaseAltitude(const common::OnlineModelMarker& marker) const {
  // Millimetres to metres: a bottomHeight of 2500 is 2.5 m, so over ground at 400 m the base lies
  // at 402.5 m, and measured from sea level at 2.5 m.
  const double above = marker.bottomHeight / 1000;
  return marker.fromSeaLevel ? above : above + groundAt(marker.latitude, marker.longitude);
}

std::optional<std::string> markerIconAsset(std::int64_t iconId) {
  const auto& table = user_data::markerIconTable();
  auto named = table.find(iconId);
  // Integer division drops the last two digits: 237 / 100 * 100 looks up 200.
  if (named == table.end() && iconId >= 100 && iconId <= 499) named = table.find(iconId / 100 * 100);
  if (named == table.end()) return std::nullopt;
  return "assets/markers/" + named->second + ".png";
}

std::optional<QImage> loadMarkerIcon(std::int64_t iconId) {
  auto& icons = markerIcons();
  if (const auto known = icons.find(iconId); known != icons.end()) return known->second;
  std::optional<QImage> icon;
  if (const std::optional<std::string> asset = markerIconAsset(iconId)) {
    // The ":/" prefix makes Qt read the picture from the resources built into the program, not
    // from disk.
    QFile file(QString::fromStdString(":/" + *asset));
    if (file.open(QIODevice::ReadOnly)) {
      QImage image = QImage::fromData(file.readAll());
      if (!image.isNull()) icon = std::move(image);
    }
  }
  icons[iconId] = icon;
  return icon;
}

std::optional<SceneMarkerPin> buildMarkerPin(const SolidsTerrain& terrain, const common::OnlineModelMarker& marker,
                                             ModelSourceKind source, bool alwaysPin) {
  const bool showLabel = showsName(marker);
  if (!alwaysPin && !showLabel) return std::nullopt;
  SceneMarkerPin pin = placedPin(terrain, marker, source);
  // A hidden marker is still returned, only with visible off. The test takes the real altitude,
  // not the lowered sceneUp.
  pin.visible = !isHiddenByTerrain(terrain.grid.get(), pin.east, terrain.eyeAltitude, terrain.cameraLatitude,
                                   terrain.cameraLongitude, pin.north, pin.altitude);
  pin.label = showLabel ? marker.name : std::string();
  pin.hasPin = true;
  pin.colour = QColor::fromRgba(markerColourForIcon(marker.iconId));
  pin.icon = loadMarkerIcon(marker.iconId);
  return pin;
}

std::optional<SceneMarkerPin> buildMarkerLabel(const SolidsTerrain& terrain, const common::OnlineModelMarker& marker,
                                               ModelSourceKind source) {
  if (!showsName(marker)) return std::nullopt;
  SceneMarkerPin pin = placedPin(terrain, marker, source);
  pin.visible = !isHiddenByTerrain(terrain.grid.get(), pin.east, terrain.eyeAltitude, terrain.cameraLatitude,
                                   terrain.cameraLongitude, pin.north, pin.altitude);
  pin.label = marker.name;
  // Colour and icon stay unset, and sceneLabelOf draws an entry without a pin as a pill.
  pin.hasPin = false;
  return pin;
}

SceneLabelPoint sceneLabelOf(const SceneMarkerPin& pin) {
  SceneLabelPoint point{.east = pin.east,
                        .north = pin.north,
                        .up = pin.sceneUp,
                        .text = pin.label,
                        .pill = !pin.hasPin,
                        .colour = pin.colour,
                        .icon = pin.hasPin ? pin.icon : std::nullopt,
                        .visible = pin.visible};
  if (const std::optional<std::string> key = sceneLabelKey(pin.source, pin.markerId.value_or(""))) {
    // The suffix keeps the ids apart when one marker has both a pin and a label in the scene.
    // Without a key the point keeps its default id.
    point.id = pin.hasPin ? *key : *key + ":label";
  }
  return point;
}

}  // namespace orvane::viewfinder
