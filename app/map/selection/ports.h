#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/markers/online_marker.h"
#include "common/state/core/port_registry.h"
#include "map/overlays/core/map_marker.h"
#include "map/overlays/core/map_shapes.h"
#include "map/selection/tap_point_pick.h"

namespace orvane::map {

// What the home-map selection needs of the home page. Without it the
// refresh callbacks are skipped.
struct HomeSelectionShellPort {
  // Runs the home page's refresh callbacks, in registration order.
  std::function<void()> runHomeRefreshCallbacks{};
};
inline common::Port<HomeSelectionShellPort> homeSelectionShellPort{"map/selection/HomeSelectionShellPort",
                                                                   common::PortNeed::optional};

// What focusing an online marker and the tap chooser need of the marker
// records, the online marker layer and the home map overlays. Empty members
// are skipped: the marker is taken as it came, nothing more is drawn, and a
// tap offers only the map centre.
struct SelectionMapServicesPort {
  // The marker with the locally held correction of its id merged in.
  std::function<common::OnlineMarker(const common::OnlineMarker& marker)> applyMarkerCorrection{};
  // Draws the marker's pin, its correction arrow and model (not awaited).
  std::function<void(const common::OnlineMarker& marker)> showOnlineMarkerPin{};
  std::function<void(const common::OnlineMarker& marker)> showMarkerCorrectionOrigin{};
  // Places the marker's icon pin "pm_" + id, whose tap focuses it again.
  std::function<void(const common::OnlineMarker& marker, std::string pinId, std::function<void()> onTap)>
      placeIconMapPin{};
  // The candidates of the shared markers and of the user's own markers near
  // a point; without it a tap offers only the map centre.
  std::function<std::vector<SelectionCandidate>(common::GeoPoint point)> selectionCandidatesAt{};
};
inline common::Port<SelectionMapServicesPort> selectionMapServicesPort{"map/selection/SelectionMapServicesPort",
                                                                       common::PortNeed::optional};

// The tap chooser's sheet and its words, which the page the map stands in
// gives. Without the chooser a tap with several candidates runs the first
// (the tap itself), with a log line.
struct SelectionChooserPort {
  // Shows the chooser over the map; runs the chosen candidate's action once.
  std::function<void(std::vector<SelectionCandidate> candidates, std::string title)> showCandidateChooser{};
  // The text of a message of the map's messages ("hmap_map_center",
  // "hmsel_choose_point_title"); the English text without it or when it
  // answers an empty text.
  std::function<std::string(const std::string& key)> messageText{};
};
inline common::Port<SelectionChooserPort> selectionChooserPort{"map/selection/SelectionChooserPort",
                                                               common::PortNeed::optional};

// One elevation source's reading at a point, as the elevation comparison
// lists it: the source's label and its height (metres), none when it has none.
struct PointElevationReading {
  std::string label;
  std::optional<double> elevation;
};

// The elevation sources and the marker icons as the selection panels use
// them. Without lookupElevation a panel's elevation reads as unavailable;
// without elevationCandidatesAt the comparison lists no source.
struct SelectionPanelServicesPort {
  // The first configured source's terrain elevation (metres) at the point.
  std::function<QCoro::Task<std::optional<double>>(common::GeoPoint point)> lookupElevation{};
  // Every source's reading at the point, in the order of the sources.
  std::function<QCoro::Task<std::vector<PointElevationReading>>(common::GeoPoint point)> elevationCandidatesAt{};
  // Whether the network is reachable (an unavailable elevation then reads
  // "Elevation unavailable" rather than "—"); online when empty.
  std::function<bool()> networkOnline{};
  // The tint of a marker icon code as 0xRRGGBB; grey when empty.
  std::function<std::uint32_t(int code)> markerIconColor{};
};
inline common::Port<SelectionPanelServicesPort> selectionPanelServicesPort{"map/selection/SelectionPanelServicesPort",
                                                                           common::PortNeed::optional};

// The home map as the override marks draw on it. Without it the marks are
// logged as not available.
struct ServerMarkerMapPort {
  // The device pixel ratio of the main view; none without a view.
  std::function<std::optional<double>()> mainViewPixelRatio{};
  // Replaces an owner's overlay shapes (unchanged shapes are not republished).
  std::function<void(const std::string& owner, std::vector<MapPolyline> polylines,
                     std::vector<MapPolygon> polygons)>
      setOverlayShapes{};
  // Adds or replaces a marker under its id.
  std::function<void(MapMarker marker)> putMarker{};
  // Removes the override marks: the two markers and the shapes' owner.
  std::function<void()> clearOverrideOriginMarkers{};
};
inline common::Port<ServerMarkerMapPort> serverMarkerMapPort{"map/selection/ServerMarkerMapPort",
                                                             common::PortNeed::optional};

}  // namespace orvane::map
