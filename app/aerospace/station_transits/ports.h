#pragma once

#include <functional>
#include <optional>

#include "common/state/core/port_registry.h"

class QColor;
class QPainter;
class QRectF;
class QWidget;

namespace orvane::aerospace {

struct PassPreviewRequest;

// What the pass shoot planner needs of the skyglow of the planning place: its
// light-pollution level (0 for a dark sky, 1 for a bright one) when the
// planning place's skyglow record is loaded. Empty, or none: the planner
// takes a dark sky.
struct PassShootSkyglowPort {
  std::function<std::optional<double>()> lightPollutionLevel{};
};
inline common::Port<PassShootSkyglowPort> passShootSkyglowPort{"aerospace/station_transits/PassShootSkyglow",
                                                               common::PortNeed::optional};

// The painter of a capture run's frame strip (the photo tools' shot
// segments): `count` segments in `segment` on a `track` in the rectangle.
// Empty: the progress bar shows only its marker.
struct ShootRunStripPort {
  std::function<void(QPainter&, const QRectF&, int count, const QColor& segment, const QColor& track)> paintStrip{};
};
inline common::Port<ShootRunStripPort> shootRunStripPort{"aerospace/station_transits/ShootRunStrip",
                                                         common::PortNeed::optional};

// The 3D (VR) preview of a pass that the pass shoot planner can show: a view
// of the request's frames over the pass's track. Empty: the planner offers
// no preview.
struct PassPreviewPort {
  std::function<QWidget*(const PassPreviewRequest& request, QWidget* parent)> buildPreview{};
};
inline common::Port<PassPreviewPort> passPreviewPort{"aerospace/station_transits/PassPreview",
                                                     common::PortNeed::optional};

}  // namespace orvane::aerospace
