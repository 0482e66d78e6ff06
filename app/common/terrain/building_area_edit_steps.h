#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/geo/plane_point.h"
#include "common/terrain/core/building_area.h"

namespace orvane::common::inline terrain {

// One outline shape of a building area: the area's id and the outline's id.
struct BuildingShapeRef {
  std::string areaId;
  std::string shapeId;
  bool operator==(const BuildingShapeRef&) const = default;
};

// What the outline draw tool is doing: drawing new outlines or selecting
// drawn ones, and which step of an outline it edits.
enum class BuildingAreaDrawMode { draw, selection };
enum class BuildingAreaDrawStep { outline, heights };

// The shared outline draw tool of the building-area editor, as the editing
// steps read it.
struct BuildingAreaDrawTool {
  bool enabled = false;
  BuildingAreaDrawMode mode = BuildingAreaDrawMode::draw;
  BuildingAreaDrawStep step = BuildingAreaDrawStep::outline;
  std::optional<BuildingShapeRef> selectedShape;
};

// One change of an outline, applied in place.
using BuildingOutlineEdit = std::function<void(BuildingOutline&)>;

// The building-area store as the editing steps use it: the lookup of an area
// and whether it may be edited, and the edit of some of its outlines (which
// saves the area and completes once it is applied).
class BuildingAreaEditing {
 public:
  virtual ~BuildingAreaEditing() = default;
  virtual std::optional<BuildingArea> findArea(const std::string& areaId) const = 0;
  virtual bool mayEdit(const BuildingArea& area) const = 0;
  virtual QCoro::Task<> editOutlines(std::string areaId, std::vector<std::string> shapeIds, BuildingOutlineEdit edit) = 0;
};

// The geographic point under a screen offset of the home map, or none.
using MapPointAtScreen = std::function<QCoro::Task<std::optional<GeoPoint>>(PlanePoint offset)>;

// The corners of an outline as the editor edits them: its edited points
// when it has them, else its outline points.
const std::vector<OutlinePoint>& editableCorners(const BuildingOutline& outline);

// Moves corner `cornerIndex` of the draw tool's selected outline to the map
// point where it was dropped. Does nothing unless the tool is enabled,
// selecting, on the outline step and has a selection whose area, outline
// and corner exist and whose area may be edited, or when no map point lies
// under `screenOffset`. The corner is written to the outline's edited points.
QCoro::Task<> dropOutlineCorner(const BuildingAreaDrawTool& tool, BuildingAreaEditing& store, int cornerIndex,
                                PlanePoint screenOffset, MapPointAtScreen pointAtScreen);

// Applies one edit to several outlines, grouped by their area (areas in the
// order their first outline appears, each with its outlines' ids in first-seen
// order): the store applies it to one area completely before the next.
QCoro::Task<> editShapesByArea(BuildingAreaEditing& store, const std::vector<BuildingShapeRef>& shapes,
                               BuildingOutlineEdit edit);

}  // namespace orvane::common::terrain
