#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "aerospace/aircraft/core/live_layer_geometry.h"
#include "aerospace/aircraft/live_aircraft_feed.h"
#include "common/geo/geo_point.h"
#include "map/overlays/core/map_shapes.h"
#include "platform/core/listener_handle.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {
class HomeMapCamera;
class HomeMapItems;
}

namespace orvane::aerospace {

// What the map legend reads of the live aircraft layer.
struct LiveLayerLegendState {
  bool shown = false;
  bool sunZoneShown = false;
  bool moonZoneShown = false;
  friend bool operator==(const LiveLayerLegendState&, const LiveLayerLegendState&) = default;
};
platform::ValueNotifier<LiveLayerLegendState>& liveLayerLegendState();

// The transit points of the selected aircraft's zone, empty without one.
platform::ValueNotifier<std::vector<common::GeoPoint>>& selectedAircraftTransitPoints();

// A request to aim the 3D view at an aircraft; `request` grows with every
// request so that equal requests still count as new.
struct AircraftViewTarget {
  std::string hexId;
  double latitude = 0;
  double longitude = 0;
  double altitudeM = 0;
  std::int64_t request = 0;
  friend bool operator==(const AircraftViewTarget&, const AircraftViewTarget&) = default;
};
platform::ValueNotifier<std::optional<AircraftViewTarget>>& aircraftViewTarget();
void requestAircraftViewTarget(const std::string& hexId, double altitudeM, double latitude, double longitude);

// The colour (0xAARRGGBB) of the selected aircraft: the palette's selectionRed,
// set again whenever a palette is applied.
platform::ValueNotifier<std::uint32_t>& selectionColour();

// The overlay owner and marker prefix of the layer on the home map.
inline constexpr const char* kLiveAircraftOwner = "aircraft_live";
inline constexpr const char* kLiveAircraftMarkerPrefix = "aircraft_live_pos_";

// What the layer uses of the feed poller and the home screen. Empty members:
// no poller to attach or follow, no transit watch, the observer is the
// planning place, the chase radius 10,000 m, the targets the Sun and the Moon.
struct LiveAircraftLayerSources {
  std::function<void()> attachPollerListeners{};
  std::function<platform::ListenerHandle(std::function<void()>)> listenPollerState{};
  std::function<bool()> transitWatchEnabled{};
  std::function<platform::ListenerHandle(std::function<void()>)> listenTransitWatch{};
  std::function<double()> chaseRadiusM{};
  std::function<std::vector<SkyTargetKind>()> targets{};
  std::function<std::optional<common::GeoPoint>()> observer{};
  // The zone search, run off the UI loop (transitZoneWorker).
  std::function<std::vector<std::vector<BodyTransitPoint>>(const std::vector<TransitZoneRequest>&, double)>
      zoneWorker{};
};

// The live aircraft on the home map: a marker per aircraft with an icon by
// type, the dashed predicted path, and the Sun and Moon transit zones of up to
// 12 candidates (computed in a background worker), and the ring around the
// chase point while one is set. While running it holds the
// feed as `map` and rebuilds on every new list, poller state and selection.
// UI loop.
class LiveAircraftLayer {
 public:
  using Sources = LiveAircraftLayerSources;
  LiveAircraftLayer(map::HomeMapItems& items, map::HomeMapCamera& camera, LiveAircraftFeed& feed,
                    Sources sources = {});
  ~LiveAircraftLayer();
  LiveAircraftLayer(const LiveAircraftLayer&) = delete;
  LiveAircraftLayer& operator=(const LiveAircraftLayer&) = delete;

  // Listens to the transit watch and the palette, then updates; once.
  void init();
  void setWanted(bool wanted);
  void update();
  void start();
  void stop();
  void clearFeatures();

  void onSelectedAircraftChanged();
  void onSelectedAircraftIdChanged();
  void onAircraftMarkerTapped(common::LiveAircraft aircraft);

  // Markers and path dashes at once; the transit zones when their worker ends.
  void rebuild();

  bool running() const { return running_; }
  bool wanted() const { return wanted_; }
  int generation() const { return generation_; }
  bool zonesBusy() const { return busy_; }
  // The marker image of an icon in a colour: PNG bytes, painted once.
  const std::string& markerImage(const std::string& icon, std::uint32_t colour);

 private:
  QCoro::Task<> computeTransitZones();
  QCoro::Task<> rebuildWhenTypesLoaded();
  void publishZones();
  void focusSelectedAircraft(const common::LiveAircraft& aircraft);

  map::HomeMapItems& items_;
  map::HomeMapCamera& camera_;
  LiveAircraftFeed& feed_;
  Sources sources_;
  bool running_ = false;
  bool wanted_ = false;
  bool initialised_ = false;
  std::optional<std::string> seenHexId_;
  bool busy_ = false;
  bool again_ = false;
  int generation_ = 0;
  std::vector<map::MapPolyline> zoneLines_;
  std::vector<map::MapPolygon> zonePolygons_;
  std::map<std::pair<std::string, std::uint32_t>, std::string> images_;
  platform::ListenerHandle feedListener_;
  platform::ListenerHandle selectedIdListener_;
  platform::ListenerHandle selectedRecordListener_;
  platform::ListenerHandle pollerListener_;
  platform::ListenerHandle chaseListener_;
  platform::ListenerHandle watchListener_;
  platform::ListenerHandle paletteListener_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace orvane::aerospace
