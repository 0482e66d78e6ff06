#pragma once

#include <qcoro/qcorotask.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/state/core/port_registry.h"
#include "common/terrain/core/elevation_coverage.h"

namespace orvane::user_data {

// What the marker editor's model attachment and dimensions section need of
// the 3D models and the elevation sources. Without the textures folder an
// imported texture cannot be stored (the import fails saying so); without the
// readings of all sources the elevation sources sheet lists none.
struct MarkerEditorModelPort {
  // The folder "model_textures" of the application, created when missing;
  // throws when it cannot be.
  std::function<std::filesystem::path()> modelTexturesDirectory{};
  // The readings of every available elevation source at a point.
  std::function<QCoro::Task<std::vector<common::ElevationReading>>(common::GeoPoint point)> elevationCandidatesAt{};
};
inline common::Port<MarkerEditorModelPort> markerEditorModelPort{"user_data/marker_editor/MarkerEditorModelPort",
                                                                 common::PortNeed::optional};

}  // namespace orvane::user_data
