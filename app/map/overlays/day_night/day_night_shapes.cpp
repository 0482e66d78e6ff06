#include "map/overlays/day_night/day_night_shapes.h"

#include "map/overlays/day_night/core/day_night_polygons.h"
#include "platform/core/async.h"

namespace orvane::map {

QCoro::Task<std::vector<MapPolygon>> buildDayNightShapes(base::DateTime instant, std::optional<MapViewBox> padded,
                                                         std::optional<MapViewBox> tight) {
  if (padded && padded->east - padded->west < kInlineDayNightWidth) {
    co_return computeDayNightShapes(instant, tight, padded);
  }
  // The worker gets copies of the plain inputs and hands back the list.
  co_return co_await platform::runInBackground(
      [instant, tight, padded] { return computeDayNightShapes(instant, tight, padded); });
}

}  // namespace orvane::map
