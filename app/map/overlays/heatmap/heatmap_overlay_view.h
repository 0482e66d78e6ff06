#pragma once

#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/geo/web_mercator.h"
#include "map/overlays/heatmap/core/heat_raster.h"
#include "map/state/map_layer.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

class HomeMapController;
class MapOverlayStack;

// A heat image laid over the home map on the map's overlay stack, in screen
// space. It rebuilds when the map has settled (idleRevision), when its data
// changes and after a resize; it hides its image while the map moves
// (cameraMoveRevision). One rebuild runs at a time: a request meanwhile is
// dropped, and a result that a newer rebuild or the view's end overtook is
// discarded. While the data is on but the map cannot answer, it retries
// every 500 ms. UI loop.
class HeatmapOverlayView : public QObject, public MapLayer {
 public:
  static constexpr std::chrono::milliseconds kRetryDelay{500};
  // The most points projected and rendered.
  static constexpr std::size_t kMaxHeatPoints = 400;

  ~HeatmapOverlayView() override;

  // Rebuilds the image unless a rebuild is running.
  void rebuild();

  bool hidden() const { return hidden_; }
  bool rebuilding() const { return rebuilding_; }
  int generation() const { return generation_; }
  const std::optional<QImage>& image() const { return image_; }
  QSizeF size() const { return size_; }
  double pixelRatio() const { return pixelRatio_; }
  bool retryPending() const { return retryTimer_.isActive(); }
  const std::string& layerKey() const { return layerKey_; }

 protected:
  struct Build {
    bool ready = false;
    std::optional<QImage> image{};
  };

  HeatmapOverlayView(MapOverlayStack& stack, HomeMapController& map, std::string layerKey, int z);
  // Listens to the map and the data and rebuilds once; subclasses call it last.
  void start(std::vector<platform::ListenerHandle> dataListeners);

  // Whether there is anything to draw at all.
  virtual bool hasData() const = 0;
  // Builds the image for the current size and map. Must check `alive` after
  // every wait before touching the view.
  virtual QCoro::Task<Build> build(std::shared_ptr<bool> alive) = 0;
  // Called around each rebuild that runs (trace spans, log lines).
  virtual void rebuildStarted() {}
  virtual void rebuildFinished(bool ready, bool hasImage, std::int64_t elapsedMs, bool applied) {
    (void)ready, (void)hasImage, (void)elapsedMs, (void)applied;
  }

  // The screen points (overlay-local logical pixels) of the points, asked
  // all at once; none where the map cannot place a point.
  QCoro::Task<std::vector<std::optional<common::PlanePoint>>> projectAll(std::vector<common::GeoPoint> points) const;
  // The overlay's top-left corner in global screen coordinates.
  common::PlanePoint globalTopLeft() const;
  // Whether the view can still show a result.
  bool shown() const;

  MapOverlayStack& stack_;
  HomeMapController& map_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  QCoro::Task<> runRebuild();
  void layout();
  void hide();
  void clearImage();
  void updateLayer();

  std::string layerKey_;
  int z_;
  std::optional<QImage> image_;
  bool hidden_ = false;
  bool rebuilding_ = false;
  int generation_ = 0;
  QSizeF size_{0, 0};
  double pixelRatio_ = 1;
  QTimer retryTimer_;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
