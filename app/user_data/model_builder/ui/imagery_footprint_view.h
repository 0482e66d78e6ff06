#pragma once

#include <QPointF>
#include <QWidget>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/models/core/mesh_model.h"
#include "geodata/imagery/core/terrain_imagery.h"
#include "platform/core/listener_handle.h"
#include "user_data/model_builder/ui/footprint_imagery_painter.h"

namespace orvane::user_data {

// The model seen from above over a 3 x 3 tile mosaic of aerial imagery
// around the marker. It starts at the level that frames the model's
// footprint and steps a level finer or coarser as the user zooms (after a
// pinch ends, or 200 ms after the last wheel step). A level whose middle tile
// cannot be had is given up for this point and source, and the next coarser
// one tried down to 15. Every newer load cancels the older ones.
class ImageryFootprintView : public QWidget {
 public:
  ImageryFootprintView(common::GeoPoint point, std::shared_ptr<const common::MeshModel> mesh,
                       geodata::TerrainImagery imagery, QWidget* parent = nullptr);
  ~ImageryFootprintView() override;

  // Another point or imagery source starts over; another mesh only repaints.
  void setInputs(common::GeoPoint point, std::shared_ptr<const common::MeshModel> mesh,
                 geodata::TerrainImagery imagery);

  bool loading() const { return loading_; }
  bool failed() const { return failed_; }
  const std::shared_ptr<const FootprintMosaic>& mosaic() const { return mosaic_; }
  int zoomLevel() const { return zoomLevel_; }
  double scale() const { return scale_; }
  QPointF pan() const { return pan_; }
  std::optional<int> usableMaximum() const { return usableMaximum_; }
  int generation() const { return generation_; }
  geodata::ViewfinderSatelliteSource source() const { return imagery_.source; }

  // Builds the mosaic at `level` (or the next coarser level that has its
  // middle tile) and shows it; true when its answer was applied. A first
  // load also ends the loading state and records whether imagery came.
  QCoro::Task<bool> loadImageryMosaic(int level, bool firstLoad = false);
  // Loads the next finer or coarser level when a mosaic pixel is drawn
  // larger than 1.8 or smaller than 0.5 screen pixels.
  void checkImageryZoomLevel();
  // The pinch: its start, each scale change from the start, its end.
  void beginPinch();
  void updatePinch(double gestureScale);
  void endPinch();
  // Cancels the running loads and the pending level check.
  void stop();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void restart();
  QCoro::Task<> switchLevel(int wanted);

  common::GeoPoint point_;
  std::shared_ptr<const common::MeshModel> mesh_;
  geodata::TerrainImagery imagery_;
  std::shared_ptr<const FootprintMosaic> mosaic_;
  int zoomLevel_ = 0;
  bool loading_ = true;
  bool failed_ = false;
  bool levelSwitchRunning_ = false;
  double scale_ = 1.0;
  double scaleAtGestureStart_ = 1.0;
  QPointF pan_;
  double layoutWidth_ = 0;
  platform::ListenerHandle refineTimer_;
  int generation_ = 0;
  std::optional<int> usableMaximum_;
  QPointF lastPointer_;
  bool dragging_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace orvane::user_data
