#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "planning/deep_sky/core/heat_map_pixels.h"
#include "planning/deep_sky/core/night_axis_layout.h"
#include "planning/deep_sky/core/year_visibility_cache.h"

namespace orvane::planning {

// The year's heat map: one column per night, one row per five minutes of the
// night, the usable time in solid colours (another when the Moon is up) and
// the twilight shaded by the Sun's altitude, with hour and month axes and the
// night cursors. The raster is rendered in a background worker for each new
// visibility; pressing or dragging picks a night.
class YearVisibilityHeatMap : public QWidget {
 public:
  explicit YearVisibilityHeatMap(QWidget* parent = nullptr);
  ~YearVisibilityHeatMap() override;

  void setVisibility(YearVisibilityPtr visibility);
  void setSelectedNight(std::optional<int> night);
  void setOnSelectNight(std::function<void(int)> onSelectNight) { onSelectNight_ = std::move(onSelectNight); }

  // Whether the raster of the current visibility is installed.
  bool hasRaster() const { return !image_.isNull() && imageKey_ == currentKey(); }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  using RasterKey = std::pair<const NightTargetYear*, HeatMapColours>;
  RasterKey currentKey() const;
  void ensureRaster();
  NightAxisLayout layout() const;
  double chartHeight() const;

  YearVisibilityPtr visibility_;
  std::optional<int> selectedNight_;
  std::function<void(int)> onSelectNight_;
  QImage image_;
  std::optional<RasterKey> imageKey_;
  std::optional<RasterKey> pendingKey_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace orvane::planning
