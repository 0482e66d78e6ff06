#pragma once

#include <QTimer>
#include <QWidget>
#include <optional>

#include "common/geo/geo_point.h"
#include "geodata/imagery/core/satellite_imagery_source.h"
#include "common/models/core/mesh_model.h"
#include "user_data/model_builder/ui/satellite_mosaic_loader.h"

namespace orvane::user_data {

// The model's footprint over satellite imagery of its place: a 3 x 3 tile
// mosaic at the level that frames the footprint, stepped finer or coarser
// as the user zooms (200 ms after the last wheel step, one level change at a
// time); the text of Part "no imagery" when none loads.
class ModelSatellitePreview : public QWidget {
 public:
  ModelSatellitePreview(common::GeoPoint location, common::MeshModel mesh, geodata::ViewfinderSatelliteSource source,
                        QWidget* parent = nullptr);

  // A changed place or source starts loading again; older loads are dropped.
  void setInputs(common::GeoPoint location, common::MeshModel mesh, geodata::ViewfinderSatelliteSource source);

  bool loading() const { return loading_; }
  bool failed() const { return failed_; }
  const std::optional<SatelliteMosaic>& mosaic() const { return mosaic_; }
  int zoomLevel() const { return zoomLevel_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void restart();
  void load(int level, bool initial);
  void stepZoom();

  common::GeoPoint location_;
  common::MeshModel mesh_;
  geodata::ViewfinderSatelliteSource source_;
  std::optional<SatelliteMosaic> mosaic_;
  int zoomLevel_ = 0;
  bool loading_ = true;
  bool failed_ = false;
  bool busy_ = false;
  double gestureScale_ = 1;
  QPointF pan_;
  QPointF lastPointer_;
  int generation_ = 0;
  std::optional<int> highestUsableLevel_;
  QTimer debounce_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace orvane::user_data
