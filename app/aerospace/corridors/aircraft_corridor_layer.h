#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "aerospace/corridors/core/corridor_altitude_band.h"
#include "common/geo/geo_point.h"
#include "map/overlays/core/map_shapes.h"
#include "platform/core/listener_handle.h"

namespace orvane::aerospace {

// A point of a corridor's path, with the altitude flown there.
struct CorridorPoint {
  common::GeoPoint point{};
  double altitudeFeet = 0;

  friend bool operator==(const CorridorPoint&, const CorridorPoint&) = default;
};
using CorridorPath = std::vector<CorridorPoint>;

// A flight corridor found around the observer: one or more paths.
struct AircraftCorridor {
  std::vector<CorridorPath> paths{};
};

// The corridors as the analysis publishes them; a new result is a new list,
// so that an unchanged list is recognised by identity.
using CorridorList = std::shared_ptr<const std::vector<AircraftCorridor>>;

// Where a corridor's numbered marker belongs, and the altitude that colours it.
struct CorridorLabelAnchor {
  common::GeoPoint point{};
  double altitudeFeet = 0;

  friend bool operator==(const CorridorLabelAnchor&, const CorridorLabelAnchor&) = default;
};
using CorridorAnchors = std::vector<std::optional<CorridorLabelAnchor>>;

// What the geometry is computed from: per corridor its paths, or none for a
// corridor that is not drawn; the selected index (−1 for none) and the
// layer's display flag and mode.
struct CorridorDrawInput {
  std::vector<std::vector<CorridorPath>> drawPaths{};
  int selectedIndex = -1;
  bool displayFlag = false;
  int displayMode = 0;
};

// The drawn form of the corridors: a band polygon and a centre line per
// section, the default label anchors (one per corridor) and the draw paths
// the anchors are recomputed from.
struct CorridorGeometry {
  std::vector<map::MapPolyline> polylines{};
  std::vector<map::MapPolygon> polygons{};
  CorridorAnchors anchors{};
  std::vector<std::vector<CorridorPath>> drawPaths{};
};

// The three costly computations of the corridor drawing. They run in
// background workers on copies of their inputs, so each must be a pure
// function. The corridor analysis installs them; while one is empty the
// drawing fails with CorridorDrawingUnavailable.
struct CorridorComputations {
  std::function<CorridorGeometry(const CorridorDrawInput& input)> computeGeometry{};
  // The label anchors for an observer at the camera pin.
  std::function<CorridorAnchors(const std::vector<std::vector<CorridorPath>>& drawPaths, common::GeoPoint observer)>
      computeLabelAnchors{};
  // The marker positions at the zoom, spread so that they do not cover each other.
  std::function<std::vector<std::optional<common::GeoPoint>>(const CorridorAnchors& anchors, double zoom,
                                                               int selectedIndex)>
      placeMarkers{};
};

// A computation of the corridor drawing that nothing installed.
class CorridorDrawingUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The PNG bytes of a marker icon, rendered once and shared by every marker
// that waits for them.
class SharedCorridorIcon;

// The home map's layer of aircraft corridors: its inputs (switch, holders,
// corridors, selection, shown bands and display settings) and what the
// drawing keeps between redraws. A change of an input redraws
// (redrawAircraftCorridors), as does a move of the camera pin or a change of
// the map's zoom while a holder is registered. UI thread only.
class AircraftCorridorLayer {
 public:
  static AircraftCorridorLayer& instance();
  AircraftCorridorLayer();
  ~AircraftCorridorLayer();
  AircraftCorridorLayer(const AircraftCorridorLayer&) = delete;
  AircraftCorridorLayer& operator=(const AircraftCorridorLayer&) = delete;

  bool switchedOn() const { return switchedOn_; }
  void setSwitchedOn(bool on);
  // Views that show the layer register while they are up; it draws only
  // while one is registered.
  void addHolder(const void* holder);
  void removeHolder(const void* holder);
  bool hasHolder() const { return !holders_.empty(); }

  const CorridorList& corridors() const { return corridors_; }
  void setCorridors(CorridorList corridors);
  int selectedIndex() const { return selectedIndex_; }
  // Selects corridor i (−1 for none); an index past the list is ignored.
  void selectCorridor(int index);
  // Told the index whenever the user selects a corridor on the map.
  std::function<void(int index)> selectionListener{};

  const std::set<CorridorAltitudeBand>& shownBands() const { return shownBands_; }
  void setShownBands(std::set<CorridorAltitudeBand> bands);
  bool displayFlag() const { return displayFlag_; }
  int displayMode() const { return displayMode_; }
  void setDisplay(bool flag, int mode);

  CorridorComputations computations{};

  // The drawing's own state (redrawAircraftCorridors).
  struct DrawnInputs {
    CorridorList list{};
    int selectedIndex = -1;
    std::string styleKey{};
    std::optional<common::GeoPoint> cameraPin{};
    std::optional<double> zoom{};
  };
  struct GeometryCacheEntry {
    CorridorList list{};
    int selectedIndex = -1;
    std::string styleKey{};
    std::shared_ptr<const CorridorGeometry> geometry{};
  };
  std::int64_t generation = 0;
  DrawnInputs lastDrawn{};
  std::shared_ptr<const CorridorGeometry> lastGeometry{};
  std::deque<GeometryCacheEntry> geometryCache{};  // oldest first, at most 4
  std::map<std::string, std::shared_ptr<SharedCorridorIcon>> iconCache{};

  // Back to the initial state, listeners and caches included (tests).
  void resetForTesting();

 private:
  void inputsChanged();
  void followPinAndZoom(bool follow);

  bool switchedOn_ = false;
  std::set<const void*> holders_;
  CorridorList corridors_;
  int selectedIndex_ = -1;
  std::set<CorridorAltitudeBand> shownBands_{};
  bool displayFlag_ = false;
  int displayMode_ = 0;
  platform::ListenerHandle pinListener_;
  platform::ListenerHandle zoomListener_;
  std::optional<double> followedZoom_{};
};

}  // namespace orvane::aerospace
