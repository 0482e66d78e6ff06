#pragma once

#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "common/terrain/core/three_d_tiles_surface_report.h"
#include "user_data/threed_tiles/core/ground_surface_rows.h"

namespace orvane::user_data {

// The heights the 3D tiles show at one point, to pick one from: the ground
// and every surface standing clearly above it. It shows a report it is given
// or one probed before at the point at once; otherwise it probes the point
// after its first frame, with a spinner meanwhile. It warns when the 3D
// ground is far from the elevation model's; the rows stay selectable.
class GroundSurfacesList : public QWidget {
 public:
  GroundSurfacesList(double latitude, double longitude, double groundHeight,
                     std::function<void(const GroundSurfaceRow&)> onSelect,
                     std::optional<common::ThreeDTilesSurfaceReport> report = std::nullopt, QWidget* parent = nullptr);
  ~GroundSurfacesList() override;

  bool loading() const { return loading_; }
  const std::optional<common::ThreeDTilesSurfaceReport>& report() const { return report_; }

 private:
  void probe();
  void rebuild();

  double latitude_;
  double longitude_;
  double groundHeight_;
  std::function<void(const GroundSurfaceRow&)> onSelect_;
  std::optional<common::ThreeDTilesSurfaceReport> report_;
  bool loading_ = false;
  QVBoxLayout* column_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::user_data
