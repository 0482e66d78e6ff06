#pragma once

#include <QWidget>
#include <string>

#include "map/engines/core/home_map_style.h"

namespace orvane::map {

// The name of whoever a style's tiles come from, as the attribution names it
// ("OpenStreetMap contributors", "天地图"); never translated.
std::string rasterAttributionName(HomeMapStyle style);

// The attribution of the raster base map: "raster_map_attribution" with the
// style's name as its source, at size 10 in the dim text colour on a small
// rounded plate of the surface colour at 78 %. It takes no input.
class RasterAttributionLabel : public QWidget {
 public:
  explicit RasterAttributionLabel(HomeMapStyle style, QWidget* parent = nullptr);
  QString text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

}  // namespace orvane::map
