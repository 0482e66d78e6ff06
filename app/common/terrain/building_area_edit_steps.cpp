#include "common/terrain/building_area_edit_steps.h"

#include <algorithm>
#include <utility>

namespace orvane::common::inline terrain {

const std::vector<OutlinePoint>& editableCorners(const BuildingOutline& outline) {
  return outline.editedPoints ? *outline.editedPoints : outline.outlinePoints;
}

QCoro::Task<> dropOutlineCorner(const BuildingAreaDrawTool& tool, BuildingAreaEditing& store, int cornerIndex,
                                PlanePoint screenOffset, MapPointAtScreen pointAtScreen) {
  if (!tool.enabled || tool.mode != BuildingAreaDrawMode::selection || tool.step != BuildingAreaDrawStep::outline ||
      !tool.selectedShape || cornerIndex < 0 || !pointAtScreen) {
    co_return;
  }
  const BuildingShapeRef shape = *tool.selectedShape;
  const std::optional<BuildingArea> area = store.findArea(shape.areaId);
  if (!area) co_return;
  const auto outline = std::ranges::find(area->outlines, shape.shapeId, &BuildingOutline::id);
  if (outline == area->outlines.end()) co_return;
  if (static_cast<std::size_t>(cornerIndex) >= editableCorners(*outline).size() || !store.mayEdit(*area)) co_return;

  const std::optional<GeoPoint> point = co_await pointAtScreen(screenOffset);
  if (!point) co_return;
  const auto index = static_cast<std::size_t>(cornerIndex);
  co_await editShapesByArea(store, {shape}, [index, point = *point](BuildingOutline& edited) {
    std::vector<OutlinePoint> corners = editableCorners(edited);
    // The outline may have changed while the map answered.
    if (index >= corners.size()) return;
    corners[index] = {point.latitude, point.longitude};
    edited.editedPoints = std::move(corners);
  });
}

QCoro::Task<> editShapesByArea(BuildingAreaEditing& store, const std::vector<BuildingShapeRef>& shapes,
                               BuildingOutlineEdit edit) {
  std::vector<std::pair<std::string, std::vector<std::string>>> byArea;
  for (const BuildingShapeRef& shape : shapes) {
    auto area = std::ranges::find(byArea, shape.areaId, &std::pair<std::string, std::vector<std::string>>::first);
    if (area == byArea.end()) area = byArea.insert(byArea.end(), {shape.areaId, {}});
    if (std::ranges::find(area->second, shape.shapeId) == area->second.end()) area->second.push_back(shape.shapeId);
  }
  for (auto& [areaId, shapeIds] : byArea) {
    auto editing = store.editOutlines(areaId, std::move(shapeIds), edit);
    co_await std::move(editing);
  }
}

}  // namespace orvane::common::terrain
