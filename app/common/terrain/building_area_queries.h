#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

#include "common/terrain/core/building_area.h"
#include "common/geo/geo_box.h"
#include "base/date_time.h"
#include "platform/core/value_notifier.h"

namespace orvane::common::inline terrain {

// Which building areas and outlines lie in a box: the user's own areas, the
// areas approved on the backend (with a short-lived cache of remote answers)
// and the buildings of an Overpass answer.

// The user's building areas as their store holds them (TerrainBuildingAreasPort).
class BuildingAreaStoreView {
 public:
  virtual ~BuildingAreaStoreView() = default;
  // Completes once the areas are in memory (the same load for every caller).
  virtual QCoro::Task<> ensureLoaded() = 0;
  // The areas in the store's order.
  virtual std::vector<BuildingArea> areas() const = 0;
  // The area of the user's draft outlines (empty when there is none yet).
  virtual BuildingArea currentDraft() const = 0;
};

// One remembered remote answer: the box asked for, the areas and when they came.
struct RemoteAreaCacheEntry {
  GeoBox box;
  std::vector<BuildingArea> areas;
  base::DateTime fetchedAt;
};

// Raised by one whenever a remote fetch brings at least one area and when the
// remote cache is cleared; the map's building-area layer refreshes on it.
platform::ValueNotifier<int>& remoteBuildingAreaRevision();

// The remembered remote answers, oldest first (at most 12).
const std::vector<RemoteAreaCacheEntry>& remoteBuildingAreaCache();
// Forgets every remote answer and raises the revision.
void clearRemoteBuildingAreaCache();
// Replaces the clock of the remote cache (an empty function restores the device clock).
void setRemoteAreaCacheClockForTesting(std::function<base::DateTime()> clock);

// The user's areas that are not drafts, changed since their upload and overlapping the box.
std::vector<BuildingArea> dirtyBuildingAreasInBox(const GeoBox& box);

// The draft outlines, not excluded, whose placed centroid lies in the box.
std::vector<BuildingOutline> draftOutlinesInBox(const GeoBox& box);

// New outlines for the Overpass buildings whose centroid lies in the box, with
// their tagged height (or levels times 3.3 m, or 6 m) and its source. The
// closing point of a ring of more than three corners is dropped.
std::vector<BuildingOutline> outlinesFromOverpassBuildings(const std::vector<OsmBuildingFootprint>& buildings,
                                                           const GeoBox& box);

// The backend's areas for the box: from a remembered answer (less than 10
// minutes old) whose box contains it, only the areas that overlap it; else
// asked anew and remembered. Never fails: a failed request is logged and
// answered with the remembered areas that overlap the box.
QCoro::Task<std::vector<BuildingArea>> fetchRemoteBuildingAreas(GeoBox box);

// The user's areas (not drafts) overlapping the box, followed by the approved
// backend areas that are not uploads of those.
QCoro::Task<std::vector<BuildingArea>> buildingAreasForBox(GeoBox box);

}  // namespace orvane::common::terrain
