#pragma once

#include <QWidget>
#include <vector>

#include "base/date_time.h"
#include "weather/sun_imagery/core/active_regions.h"

namespace orvane::weather {

// The image viewer's layer of region markers: as large as the picture it
// lies on, one SunRegionMarker per region placed where the region lies at
// the moment (carried by the Sun's rotation from its observation); markers
// that would stick out are clipped to the layer.
class SunRegionOverlay : public QWidget {
 public:
  SunRegionOverlay(base::DateTime moment, bool showSunspotRegions, bool showHalphaRegions,
                   std::vector<ActiveRegion> regions, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeMarkers();

  base::DateTime moment_;
  bool showSunspotRegions_;
  bool showHalphaRegions_;
  std::vector<ActiveRegion> regions_;
};

// The overlay for the switches and regions; none (nothing drawn) when the
// list is empty or both switches are off.
SunRegionOverlay* buildSunRegionOverlay(const base::DateTime& moment, bool showSunspotRegions, bool showHalphaRegions,
                                        const std::vector<ActiveRegion>& regions, QWidget* parent = nullptr);

}  // namespace orvane::weather
