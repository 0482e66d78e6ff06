#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "aerospace/corridors/aircraft_corridor_controller.h"
#include "map/state/home_map_items.h"
#include "platform/core/completer.h"

namespace orvane::aerospace {

// The overlay owner of the corridor shapes and the id prefix of their
// numbered markers ("aircraft_corridors_marker_" + corridor index).
inline constexpr const char* kCorridorOverlayOwner = "aircraft_corridors";
inline constexpr const char* kCorridorMarkerPrefix = "aircraft_corridors_marker_";
// The geometry cache keeps the last four (list, selection, key) results;
// the icon cache at most 128 icons.
inline constexpr std::size_t kCorridorGeometryCacheSize = 4;
inline constexpr std::size_t kCorridorIconCacheSize = 128;

// The publisher's redraw key: the positions of the visible bands in the
// enumeration, in set order, joined by ",", then "_", the band flag
// ("true"/"false"), "_" and the visibility revision ("1,2,3,4_false_0").
std::string corridorRedrawKey(const AircraftCorridorController& controller);

// Brings the home map's corridor shapes and markers up to date with the
// controller. Does nothing when nothing changed since its last run; removes
// them while the layer is off, no map view is attached or the user has no
// staff tools. The geometry comes from a cache of the last four (list,
// selection, key) or from the installed computations in a background worker,
// as do the labels (with a camera pin) and the marker points (with a zoom). A
// newer run makes an older one stop after its next wait. A failure is logged
// ("[aircraft corridors] Drawing failed: " and the error's type) and makes the
// next run draw again; the shapes already on the map stay. Never fails.
QCoro::Task<> publishCorridorOverlays(AircraftCorridorController& controller);

// The numbered marker of displayed corridor `index` at `point`, ringed in the
// colour of the label section's median altitude, with its icon from the
// publisher's icon cache (rendered once and shared); none when the publish of
// `generation` is no longer current, the layer is off or no view is attached.
QCoro::Task<std::optional<map::MapMarker>> buildCorridorMarker(AircraftCorridorController& controller, int index,
                                                                   CorridorSection label, std::int64_t generation,
                                                                   common::GeoPoint point);

// The PNG of a corridor's marker icon, 88 × 88 pixels (44 × 44 at scale 2): a
// dark disc (radius 19, #111827 at 93 %), an inner disc (16, #17212B) with a
// ring in the colour (4 wide when selected, else 2.5) and the number in
// white "Nunito" semi-bold, 20 large below 100 and 14 from 100.
QCoro::Task<std::string> drawCorridorMarkerIcon(std::uint32_t colour, bool selected, int number);

// The PNG bytes of one marker icon, shared by every marker that waits for
// them while they are rendered.
class SharedCorridorIcon {
 public:
  void complete(std::string bytes);
  void fail(std::exception_ptr error);
  // The bytes, once rendered; throws the rendering's error.
  QCoro::Task<std::string> bytes();

 private:
  std::optional<std::string> bytes_;
  std::exception_ptr error_;
  std::vector<platform::Completer<std::string>> waiters_;
};

}  // namespace orvane::aerospace
