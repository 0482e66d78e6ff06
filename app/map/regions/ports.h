#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <string>

#include "common/state/core/port_registry.h"

class QWidget;

namespace orvane::map {

// The point import of GPX and KML files (waypoints and Point placemarks into
// markers, with their paths into tracks), from the elevation and imagery
// sources' import feature. Empty: no point import, so a ".gpx" file is not
// handled here and a ".kml" file goes straight to its regions.
struct RegionsPointImportServices {
  // Answers whether it handled the file (false: the next import takes it).
  std::function<QCoro::Task<bool>(QWidget* context, std::string fileName, std::string text)> importPointsFromFile{};
};
inline common::Port<RegionsPointImportServices> regionsPointImportPort{"map/regions/RegionsPointImportServices",
                                                                       common::PortNeed::optional};

}  // namespace orvane::map
