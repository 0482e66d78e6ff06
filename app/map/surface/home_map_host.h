#pragma once

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "map/engines/core/home_map_style.h"
#include "map/state/map_layer_registry.h"
#include "map/surface/map_layer_snapshot.h"
#include "map/surface/map_source_rules.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

class MapOverlayStack;
class MapSourceNoticeScope;

// The configuration of the home map host.
struct HomeMapHostConfig {
  // The notices inside relay as the home banner "map_source" (else a card).
  bool bannerMode = true;
  std::function<void()> onTap{};
  bool hideAttribution = false;
  std::function<void(std::optional<HomeMapStyle>)> onRasterStyleShown{};
  std::chrono::milliseconds readyTimeout = std::chrono::seconds(20);
  // Builds the engine view for the effective provider inside `parent`; the
  // default builds the weather map for windy, the Kakao map for kakao and
  // the desktop surface (Google with raster fallback) for every other
  // provider.
  std::function<QWidget*(HomeMapProvider engine, QWidget* parent)> buildEngine{};
  // The home page's map asks on a first run in China whether the Google map
  // shows (see china_map_first_run.h).
  bool chinaMapFirstRunCheck = false;
  // The home page's map builds the registered layer hosts above the engine:
  // the day-night layer's host, which keeps that layer in use while the map
  // exists, and the views over the engine (map/state/home_map_views.h).
  bool layerHosts = false;
  // The overlay layers of the home map (the heat maps, the line between the
  // pins, the horizon grid, the sky dome and the camera fan) stack above
  // whichever engine shows, so every engine carries them.
  bool overlayLayers = true;
};

// The home map: the engine of the chosen provider inside the map-source
// notice scope, and above the engine the registered overlay layers
// (map_layer_registry.h), one stack that outlives engine changes. It follows
// the provider choice; a change of the effective engine keeps the camera and
// the overlay layers and builds the new engine. The layers take their pointer
// events (the camera fan's drags) from whatever widget of the engine receives
// the pointer. UI thread.
class HomeMapHost : public QWidget {
 public:
  explicit HomeMapHost(HomeMapHostConfig config, QWidget* parent = nullptr);
  ~HomeMapHost() override;

  HomeMapProvider engine() const { return engine_; }
  QWidget* engineView() const { return engineView_; }
  MapSourceNoticeScope* noticeScope() const { return scope_; }
  // The overlay layers over the engine view; null without overlayLayers.
  MapOverlayStack* overlayStack() const { return overlayStack_; }
  // The first built layer of type T, or null.
  template <typename T>
  T* layer() const {
    return layers_.find<T>();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow();
  void build();
  QWidget* buildDefaultEngine(HomeMapProvider engine, QWidget* parent) const;
  void buildOverlayLayers();
  void placeOverlayLayers();
  MapLayerSetup layerContext();

  HomeMapHostConfig config_;
  QWidget* container_;
  MapSourceNoticeScope* scope_;
  HomeMapProvider engine_ = HomeMapProvider::raster;
  QPointer<QWidget> engineView_;
  platform::ListenerHandle providerListener_;
  MapOverlayStack* overlayStack_ = nullptr;
  MapLayerSet layers_;
  std::vector<platform::ListenerHandle> cameraListeners_;
  // Hands the layers the map's snapshot; made with the layers.
  std::unique_ptr<MapLayerSnapshotFeed> snapshots_;
};

}  // namespace orvane::map
