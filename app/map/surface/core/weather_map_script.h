#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "map/overlays/core/map_shapes.h"

namespace orvane::map {

// One forecast model the weather map offers for an overlay.
struct WeatherModel {
  std::string id;
  std::string label;
};

// The models offered for a weather overlay id, in their order (none for the
// satellite, current and air-quality overlays).
std::vector<WeatherModel> weatherModelsForOverlay(std::string_view overlayId);
// The display label of a model id; the id itself when it has none.
std::string weatherModelLabel(std::string_view modelId);
// The model the page is told for an overlay: the selected one when offered,
// else "gfs" when offered or when nothing is offered, else the first offered.
std::string effectiveWeatherModel(std::string_view overlayId, const std::optional<std::string>& selectedModel);
// Whether the page takes a level for the overlay ("wind" and "temp" only).
bool weatherOverlayTakesLevel(std::string_view overlayId);

// Milliseconds since the epoch rounded to the nearest whole hour.
std::int64_t roundToWholeHour(std::int64_t epochMs);

// The shortest decimal text of a real that reads back as the same value,
// with ".0" on whole numbers ("47.5", "11.0").
std::string shortestReal(double value);

// The JSON text of the shapes as the weather page's setVectors takes them.
std::string weatherVectorsJson(const std::vector<MapPolyline>& polylines, const std::vector<MapPolygon>& polygons);

}  // namespace orvane::map
