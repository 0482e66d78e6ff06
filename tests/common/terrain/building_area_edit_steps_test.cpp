/*
 * Tests edits to building outlines that pass through an asynchronous store: moving one corner to
 * the map point under a drop, and applying one edit to shapes from several areas. The fixture's
 * tool, store and map answer together meet every condition for a drop, and tests break them one at
 * a time. The store logs the start and end of each edit, which shows both that nothing was edited
 * and that edits did not overlap. The map callback logs the offsets it is asked for, which shows
 * when the lookup takes place.
 */
#include "common/terrain/building_area_edit_steps.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/async.h"
#include "support/task_runner.h"

namespace orvane::common::inline terrain {
namespace {

using orvane::testing::runTask;

BuildingOutline square(const std::string& id) {
  return {.id = id, .outlinePoints = {{47.0, 8.0}, {47.0, 8.001}, {47.001, 8.001}, {47.001, 8.0}}};
}

// A store that applies edits after a turn of the loop and records when each
// area's edit started and ended.
class RecordingStore : public BuildingAreaEditing {
 public:
  std::map<std::string, BuildingArea> areas;
  // Looked up with at(), so mayEdit throws for an area that has no entry here.
  std::map<std::string, bool> editable;
  std::vector<std::string> events;

  std::optional<BuildingArea> findArea(const std::string& areaId) const override {
    const auto found = areas.find(areaId);
    if (found == areas.end()) return std::nullopt;
    return found->second;
  }
  bool mayEdit(const BuildingArea& area) const override { return editable.at(area.id); }
  // The arguments are taken by value because the coroutine suspends before using them again, and
  // references could dangle by then.
  QCoro::Task<> editOutlines(std::string areaId, std::vector<std::string> shapeIds, BuildingOutlineEdit edit) override {
    std::string ids;
    for (const std::string& id : shapeIds) ids += " " + id;
    events.push_back("start " + areaId + ids);
    // The suspension opens a gap between the start and end events. Edits that were not awaited in
    // turn would show as two starts in a row.
    co_await platform::delay(std::chrono::milliseconds(1));
    for (BuildingOutline& outline : areas.at(areaId).outlines) {
      if (std::ranges::find(shapeIds, outline.id) != shapeIds.end()) edit(outline);
    }
    events.push_back("end " + areaId);
  }
};

class BuildingAreaEditStepsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    store.areas["a"] = BuildingArea{.id = "a", .outlines = {square("a1"), square("a2")}};
    store.areas["b"] = BuildingArea{.id = "b", .outlines = {square("b1")}};
    store.editable = {{"a", true}, {"b", false}};
    // The state in which a drop is accepted: tool on, selecting, at the outline step, with an
    // editable area's existing outline selected.
    tool = {.enabled = true,
            .mode = BuildingAreaDrawMode::selection,
            .step = BuildingAreaDrawStep::outline,
            .selectedShape = BuildingShapeRef{"a", "a2"}};
  }
  // Builds a map lookup with a fixed answer, where nullopt stands for no map point under the drop.
  // It logs the offset before answering, so a lookup without a result is counted as well.
  MapPointAtScreen mapAnswering(std::optional<GeoPoint> point) {
    return [this, point](PlanePoint offset) -> QCoro::Task<std::optional<GeoPoint>> {
      asked.push_back(offset);
      co_return point;
    };
  }
  RecordingStore store;
  BuildingAreaDrawTool tool;
  std::vector<PlanePoint> asked;
};

TEST_F(BuildingAreaEditStepsTest, ADroppedCornerMovesToTheMapPointAsAnEditedPoint) {
  runTask(dropOutlineCorner(tool, store, 2, {120, 80}, mapAnswering(GeoPoint{47.5, 8.5})));
  // The selected a2 is the second outline of area a, hence index 1.
  const BuildingOutline& moved = store.areas["a"].outlines[1];
  ASSERT_TRUE(moved.editedPoints);
  EXPECT_EQ((*moved.editedPoints)[2], (OutlinePoint{47.5, 8.5}));
  EXPECT_EQ((*moved.editedPoints)[0], moved.outlinePoints[0]) << "the other corners stay";
  EXPECT_FALSE(store.areas["a"].outlines[0].editedPoints) << "only the selected outline";
  EXPECT_EQ(asked, (std::vector<PlanePoint>{{120, 80}}));
}

TEST_F(BuildingAreaEditStepsTest, ADropChangesNothingUnlessEveryConditionHolds) {
  struct Case {
    const char* what;
    BuildingAreaDrawTool tool;
    int corner;
    std::optional<GeoPoint> mapPoint;
  };
  // Changes a copy, so each row differs from the valid fixture tool in one respect and the fixture
  // itself stays as it was.
  const auto with = [this](auto change) {
    BuildingAreaDrawTool changed = tool;
    change(changed);
    return changed;
  };
  const Case cases[] = {
      {"no map point under the drop", tool, 0, std::nullopt},
      {"tool off", with([](auto& t) { t.enabled = false; }), 0, GeoPoint{1, 1}},
      {"drawing, not selecting", with([](auto& t) { t.mode = BuildingAreaDrawMode::draw; }), 0, GeoPoint{1, 1}},
      {"heights step", with([](auto& t) { t.step = BuildingAreaDrawStep::heights; }), 0, GeoPoint{1, 1}},
      {"nothing selected", with([](auto& t) { t.selectedShape.reset(); }), 0, GeoPoint{1, 1}},
      {"unknown area", with([](auto& t) { t.selectedShape = BuildingShapeRef{"z", "a2"}; }), 0, GeoPoint{1, 1}},
      {"unknown outline", with([](auto& t) { t.selectedShape = BuildingShapeRef{"a", "zz"}; }), 0, GeoPoint{1, 1}},
      {"corner past the last", tool, 4, GeoPoint{1, 1}},
      {"negative corner", tool, -1, GeoPoint{1, 1}},
      {"area not editable", with([](auto& t) { t.selectedShape = BuildingShapeRef{"b", "b1"}; }), 0, GeoPoint{1, 1}},
  };
  // The square has corners 0 to 3, so 4 and -1 lie just outside the range. One store serves all
  // rows, so an edit started by an earlier row would also fail the later ones.
  for (const Case& c : cases) {
    runTask(dropOutlineCorner(c.tool, store, c.corner, {5, 5}, mapAnswering(c.mapPoint)));
    EXPECT_TRUE(store.events.empty()) << c.what;
  }
  // The first row is the one that passes every check on tool, area and corner, so it alone reaches
  // the map.
  EXPECT_EQ(asked.size(), 1u) << "the map is asked only once everything else holds";
}

TEST_F(BuildingAreaEditStepsTest, OutlinesOfTwoAreasAreEditedOneAreaAfterTheOther) {
  int edits = 0;
  // Shapes are grouped by area in the order the areas first appear, so b precedes a. The repeated
  // b1 is edited once, and a keeps its given order a2, a1, which makes 1 + 2 = 3 edits. Area b is
  // edited although mayEdit answers false for it, so this call does not apply that check.
  runTask(editShapesByArea(store, {{"b", "b1"}, {"a", "a2"}, {"b", "b1"}, {"a", "a1"}},
                           [&](BuildingOutline&) { ++edits; }));
  EXPECT_EQ(store.events, (std::vector<std::string>{"start b b1", "end b", "start a a2 a1", "end a"}));
  EXPECT_EQ(edits, 3);
}

}  // namespace
}  // namespace orvane::common::terrain
