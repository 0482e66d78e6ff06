#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/terrain/core/building_area.h"
#include "platform/core/listener_handle.h"

namespace orvane::map {

// The id of the area that collects the user's outlines not yet in a group.
inline constexpr const char* kDraftsAreaId = "drafts";

// A building area and where it was found: the user's own store (local) or
// the backend's areas shown on the map.
struct FoundBuildingArea {
  common::BuildingArea area;
  bool local = false;
};

// The area of that id: the drafts pool for "drafts" (empty when there is
// none yet), else the user's area, else the backend's area held for the map;
// none when neither knows it.
std::optional<FoundBuildingArea> findBuildingArea(const std::string& areaId);

// The building of that id in the area, none when it has none.
std::optional<common::BuildingOutline> findBuilding(const common::BuildingArea& area, const std::string& buildingId);

// The colour role of an area's status line.
enum class BuildingAreaStatusTone { dim, caution, good };

// An area's status line: its message key and tone, by the first rule that
// holds (the backend's areas of others, the drafts pool, unsent changes,
// shared, submitted, awaiting review).
struct BuildingAreaStatusLine {
  const char* key;
  BuildingAreaStatusTone tone;
};
BuildingAreaStatusLine buildingAreaStatus(const FoundBuildingArea& found);

// The message key of a height source's label.
const char* buildingHeightSourceLabelKey(common::BuildingHeightSource source);
// Whether a height from this source is an estimate the user should check.
bool buildingHeightNeedsCheck(common::BuildingHeightSource source);

// Calls `onChange` whenever the backend's areas held for the map change (the
// user's store tells no changes through its view yet); the handle stops it.
platform::ListenerHandle listenToBuildingAreas(std::function<void()> onChange);

}  // namespace orvane::map
