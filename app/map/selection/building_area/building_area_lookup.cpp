/*
 * Finds a building area by id and derives what is shown about it. The lookup asks the user's own
 * store first and then the cached remote answers, and records in the local flag which side
 * answered. The status line depends on that flag, so the result should be passed on as it was
 * found.
 */
#include "map/selection/building_area/building_area_lookup.h"

#include <algorithm>
#include <memory>

#include "common/terrain/building_area_queries.h"
#include "common/terrain/ports.h"

namespace orvane::map {

using common::BuildingArea;
using common::BuildingAreaStatus;
using common::BuildingHeightSource;

std::optional<FoundBuildingArea> findBuildingArea(const std::string& areaId) {
  // Both the port's function and the store it returns may be empty; either way the lookup goes on
  // with the remote cache.
  const auto& storeOf = common::terrainBuildingAreasPort.get().buildingAreaStore;
  const std::shared_ptr<common::BuildingAreaStoreView> store = storeOf ? storeOf() : nullptr;
  if (areaId == kDraftsAreaId) {
    BuildingArea drafts = store ? store->currentDraft() : BuildingArea{};
    // The id is set even on an empty pool, since buildingAreaStatus recognises drafts by it.
    drafts.id = kDraftsAreaId;
    return FoundBuildingArea{std::move(drafts), true};
  }
  // The user's store comes before the cache, so an area held in both is reported as local.
  if (store) {
    for (BuildingArea& area : store->areas()) {
      if (area.id == areaId) return FoundBuildingArea{std::move(area), true};
    }
  }
  // The newest remote answer holds the most recent copy of an area.
  const auto& cache = common::remoteBuildingAreaCache();
  // Walking backwards makes the latest entry win when several answers hold the same id.
  for (auto entry = cache.rbegin(); entry != cache.rend(); ++entry) {
    for (const BuildingArea& area : entry->areas) {
      if (area.id == areaId) return FoundBuildingArea{area, false};
    }
  }
  return std::nullopt;
}

std::optional<common::BuildingOutline> findBuilding(const BuildingArea& area, const std::string& buildingId) {
  const auto found = std::find_if(area.outlines.begin(), area.outlines.end(),
                                  [&](const common::BuildingOutline& outline) { return outline.id == buildingId; });
  if (found == area.outlines.end()) return std::nullopt;
  return *found;
}

BuildingAreaStatusLine buildingAreaStatus(const FoundBuildingArea& found) {
  const BuildingArea& area = found.area;
  // Areas of others are settled here, so the dirty and reviewPending flags below count just for
  // local ones.
  if (!found.local) {
    return area.status == BuildingAreaStatus::approved
               ? BuildingAreaStatusLine{"ba_status_shared_other", BuildingAreaStatusTone::dim}
               : BuildingAreaStatusLine{"ba_status_pending_other", BuildingAreaStatusTone::caution};
  }
  // The drafts test precedes the dirty test: a drafts pool with unsent changes still reads as a
  // draft.
  if (area.id == kDraftsAreaId) return {"be_status_draft", BuildingAreaStatusTone::caution};
  if (area.dirty) return {"ba_status_unsent", BuildingAreaStatusTone::caution};
  if (!area.reviewPending) {
    return area.status == BuildingAreaStatus::approved
               ? BuildingAreaStatusLine{"ba_status_approved", BuildingAreaStatusTone::good}
               : BuildingAreaStatusLine{"ba_status_pending", BuildingAreaStatusTone::dim};
  }
  return {"ba_status_review", BuildingAreaStatusTone::caution};
}

const char* buildingHeightSourceLabelKey(BuildingHeightSource source) {
  switch (source) {
    case BuildingHeightSource::osmHeight: return "ba_src_osm_height";
    case BuildingHeightSource::osmLevels: return "ba_src_osm_levels";
    case BuildingHeightSource::fallback: return "ba_src_fallback";
    case BuildingHeightSource::user: return "ba_src_user";
    case BuildingHeightSource::mlEstimate: return "be_src_ml";
    case BuildingHeightSource::landmarkList: return "be_src_landmark";
  }
  // Reached for a value outside the listed enumerators, which then gets the fallback label.
  return "ba_src_fallback";
}

bool buildingHeightNeedsCheck(BuildingHeightSource source) {
  return source == BuildingHeightSource::fallback || source == BuildingHeightSource::osmLevels ||
         source == BuildingHeightSource::mlEstimate;
}

platform::ListenerHandle listenToBuildingAreas(std::function<void()> onChange) {
  return common::remoteBuildingAreaRevision().addListener(std::move(onChange));
}

}  // namespace orvane::map
