#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "geodata/points_of_interest/osm_poi_cache_store.h"
#include "map/state/map_layer.h"
#include "planning/map_overlays/core/osm_poi_rules.h"
#include "platform/core/listener_handle.h"

class QWidget;

namespace orvane::map {
class HomeMapCamera;
class HomeMapItems;
}

namespace orvane::planning {

// A tap on a POI marker: offers its point (tap radius 56) whose action
// selects that map location with the label as its name and the POI attached.
void onOsmPoiTapped(const OsmPoi& poi, const std::string& label);

// The home map's layer of OpenStreetMap viewpoints, towers, lighthouses,
// waterfalls and arches ("PREF_HOME_MAP_OSM_POIS"): markers "osm_poi:" + id
// in the map's items, at most 250, from zoom 10 on. A refresh runs 250 ms
// after the last camera move, switch or map type change; it fetches only
// when the view leaves the box fetched last (1.5 views wide), and a tap on a
// marker selects its place. Generations drop the answers of older steps.
// Built once with each home map host; UI thread.
class OsmPoiLayerState : public map::MapLayer {
 public:
  static constexpr const char* kMarkerPrefix = "osm_poi:";

  OsmPoiLayerState(map::HomeMapItems& items, map::HomeMapCamera& camera, const QWidget* view);
  ~OsmPoiLayerState() override;
  OsmPoiLayerState(const OsmPoiLayerState&) = delete;
  OsmPoiLayerState& operator=(const OsmPoiLayerState&) = delete;

  // The map moved or resized: the view metrics are read again and a refresh scheduled.
  void update() override;

  void scheduleOsmPoiRefresh();
  void forgetOsmPoiMarkerIds();
  QCoro::Task<> refreshOsmPoiLayer(std::uint64_t generation);
  void clearOsmPoiMarkers();

  const std::vector<OsmPoi>& loadedPois() const { return loaded_; }
  const std::optional<OsmPoiBox>& lastFetchedBox() const { return lastFetched_; }
  const std::set<std::string>& placedIds() const { return placed_; }
  // How many fetches ran (tests).
  int fetchCount() const { return fetches_; }

 private:
  void updateOsmPoiViewMetrics();
  QCoro::Task<> attachPoiCacheStore();
  QCoro::Task<> fetchOsmPoisForLayer(OsmPoiBox box);
  QCoro::Task<> placeOsmPoiMarkers(common::GeoPoint centre, OsmPoiBox visible);
  bool shown() const;

  map::HomeMapItems& items_;
  map::HomeMapCamera& camera_;
  QPointer<const QWidget> view_;
  QTimer refreshTimer_;
  QTimer retryTimer_;
  std::uint64_t refreshGeneration_ = 0;
  std::uint64_t fetchGeneration_ = 0;
  std::uint64_t placementGeneration_ = 0;
  std::optional<OsmPoiBox> lastFetched_;
  std::vector<OsmPoi> loaded_;
  std::set<std::string> placed_;
  std::optional<std::pair<double, double>> viewSize_;
  double pixelRatio_ = 3.0;
  std::shared_ptr<geodata::OsmPoiCacheStore> store_;
  int fetches_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::planning
