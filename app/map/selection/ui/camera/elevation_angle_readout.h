#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "common/geo/geo_box.h"
#include "common/terrain/core/elevation_grid.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

// The angle at which the camera pin's eye looks up (or down) to the scene
// pin's top, and the height between them: the eye at the camera's ground
// elevation plus its eye height, the scene at its ground elevation plus its
// height. Ground elevations not yet known are read from the 90 m elevation
// cells of the box the two pins span; without them the readout is empty.
// Recomputes when a pin, a height or a ground elevation changes (the same
// inputs twice compute once; a stale lookup is dropped). UI thread.
class ElevationAngleReadout : public QWidget {
 public:
  // Loads the elevation cells of a box; the terrain loaders' by default.
  using CellsFetch = std::function<QCoro::Task<std::shared_ptr<const common::ElevationGrid>>(common::GeoBox box)>;

  explicit ElevationAngleReadout(CellsFetch fetch = {}, QWidget* parent = nullptr);

  // Degrees above the camera's horizon, none while unknown.
  std::optional<double> angle() const { return angle_; }
  // Scene altitude minus camera altitude, metres; none while unknown.
  std::optional<double> heightDifference() const { return heightDifference_; }
  // Whether the 2-second refresh runs (only while both values are there).
  bool refreshing() const { return refresh_.isActive(); }
  // The values as shown ("+2.4°", "+120 m"), empty while unknown.
  QString angleText() const;
  QString heightText() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void recompute();
  QCoro::Task<> fetchAndShow(common::GeoPoint camera, common::GeoPoint scene, double eye, double sceneHeight,
                             std::optional<double> cameraGround, std::optional<double> sceneGround, int generation);
  void show(common::GeoPoint camera, common::GeoPoint scene, double cameraAltitude, double sceneAltitude);
  void clearValues();

  CellsFetch fetch_;
  std::string signature_;
  int generation_ = 0;
  std::optional<double> angle_;
  std::optional<double> heightDifference_;
  QTimer refresh_;
  std::vector<platform::ListenerHandle> listeners_;
};

}  // namespace orvane::map
