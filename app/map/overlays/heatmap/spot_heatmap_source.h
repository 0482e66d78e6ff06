#pragma once

#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "map/overlays/heatmap/core/heat_raster.h"
#include "platform/core/value_notifier.h"

namespace orvane::map {

// One place of a spot search result and how strongly it counts (at least 1).
struct SpotHeatPoint {
  common::GeoPoint location{};
  int count = 1;
  friend bool operator==(const SpotHeatPoint&, const SpotHeatPoint&) = default;
};

// The places of one spot search and the style they are drawn in.
struct SpotHeatSet {
  std::vector<SpotHeatPoint> points{};
  HeatStyle style{};
  friend bool operator==(const SpotHeatSet&, const SpotHeatSet&) = default;
};

// What the spot heat map shows: the alignment finder's lookout search hands
// its result over here. The process's single instance; UI loop.
class SpotHeatmapSource {
 public:
  static SpotHeatmapSource& instance();

  platform::ValueNotifier<std::optional<SpotHeatSet>> points{std::nullopt};
  // True while the lookout sheet is open; cleared with the last owner.
  platform::ValueNotifier<bool> lookoutSheetOpen{false};
  // The open lookout panels that own the spot heat map.
  int spotHeatmapOwners = 0;
};

// Publishes the set and answers it.
const SpotHeatSet& showSpotHeatmap(SpotHeatSet set);
void clearSpotHeatmap();
// A lookout panel takes a share of the spot heat map when it starts.
void acquireSpotHeatmapOwner();
// A lookout panel gives its share back when it goes; the heat map is dropped
// when no owner is left, right away or after the frame being drawn.
void releaseSpotHeatmapOwner();
// Clears the spot heat map and the lookout sheet flag when nobody owns them.
void dropSpotHeatmapIfUnowned();

}  // namespace orvane::map
