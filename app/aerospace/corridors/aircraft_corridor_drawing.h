#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <set>
#include <string>

#include "aerospace/corridors/aircraft_corridor_layer.h"
#include "map/state/home_map_controller.h"
#include "platform/core/completer.h"

namespace orvane::aerospace {

// The overlay owner of the corridor shapes and the id prefix of their
// numbered markers ("aircraft_corridors_marker_" + corridor index).
inline constexpr const char* kCorridorOverlayOwner = "aircraft_corridors";
inline constexpr const char* kCorridorMarkerPrefix = "aircraft_corridors_marker_";
// The geometry cache keeps the last four (list, selection, style) results;
// the icon cache at most 128 icons.
inline constexpr std::size_t kCorridorGeometryCacheSize = 4;
inline constexpr std::size_t kCorridorIconCacheSize = 128;

// The colour of a corridor flown at an altitude (feet): the aircraft colour
// of 5,000 ft below 10,000, of 17,000 below 24,000, of 27,000 below 30,000,
// else of 35,000 (0xAARRGGBB).
std::uint32_t corridorColour(double altitudeFeet);

// The style key of the drawing: the shown bands' positions in the
// enumeration joined by ",", "_", the display flag ("true"/"false"), "_" and
// the display mode ("1,2,3,4_false_0").
std::string corridorStyleKey(const std::set<CorridorAltitudeBand>& bands, bool displayFlag, int displayMode);

// Brings the home map's corridor shapes and markers up to date with the
// layer. Does nothing when no input changed since the last drawing; removes
// them while the layer is off, has no holder or the user has no staff tools.
// The geometry is taken from the layer's cache or computed in a background
// worker, as are the label anchors (with a camera pin) and the marker
// positions (with a zoom). A newer redraw makes an older one stop after its
// next wait. A failure is logged ("[aircraft corridors] Drawing failed: "
// and the error's type) and makes the next redraw start afresh; the shapes
// already on the map stay.
QCoro::Task<> redrawAircraftCorridors(AircraftCorridorLayer& layer);

// The numbered marker of corridor `index` at `position`, coloured by the
// anchor's altitude, with its icon from the layer's icon cache (rendered once
// and shared); none when the redraw of `generation` is no longer current.
QCoro::Task<std::optional<map::MapMarker>> buildCorridorMarker(AircraftCorridorLayer& layer, int index,
                                                                   CorridorLabelAnchor anchor,
                                                                   std::int64_t generation, common::GeoPoint position);

// The PNG of a corridor's marker icon, 88 × 88 pixels (44 × 44 at scale 2): a
// dark disc (radius 19, #111827 at 93 %), an inner disc (16, #17212B) with a
// ring in the colour (4 wide when selected, else 2.5) and the number in
// white "Nunito" semi-bold, 20 large below 100 and 14 from 100.
QCoro::Task<std::string> renderCorridorNumberIcon(std::uint32_t colour, bool selected, int number);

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
