/*
 * Checks what the building sheet shows for one selected building: its title, subtitle, height
 * colour and size. The fixture serves one approved area and one draft from memory through the
 * terrain port, and open() builds a sheet for a pair of area and building ids. Each test then
 * reads the finished sheet, so the ids passed to open() decide which case is covered.
 */
#include "map/selection/ui/building_area/building_area_sheet.h"

#include <QLabel>
#include <memory>
#include <vector>

#include "common/terrain/ports.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "platform/ui/theme.h"
#include "selection_ui_fixture.h"
#include "support/scoped_port_fill.h"

namespace orvane::map {
namespace {

using common::BuildingArea;
using common::BuildingHeightSource;
using common::BuildingOutline;

// Answers from memory; ensureLoaded() finishes at once, so a sheet has no load to wait for.
class FixedAreas : public common::BuildingAreaStoreView {
 public:
  std::vector<BuildingArea> stored;
  BuildingArea draft;
  QCoro::Task<> ensureLoaded() override { co_return; }
  std::vector<BuildingArea> areas() const override { return stored; }
  BuildingArea currentDraft() const override { return draft; }
};

// The height is 24.6 for each outline, so a difference in height colour can come only from the
// source.
BuildingOutline building(std::string id, std::optional<std::string> name, BuildingHeightSource source) {
  BuildingOutline outline;
  outline.id = std::move(id);
  outline.name = std::move(name);
  outline.height = 24.6;
  outline.heightSource = source;
  return outline;
}

class BuildingAreaSheetTest : public testing::SelectionUiTest {
 protected:
  void SetUp() override {
    SelectionUiTest::SetUp();
    BuildingArea town;
    town.id = "a1";
    town.name = "Old town";
    town.status = common::BuildingAreaStatus::approved;
    // The name of b1 is present but holds only spaces, which is a different case from the missing
    // name of the draft outline below.
    town.outlines = {building("b1", "  ", BuildingHeightSource::osmLevels),
                     building("b2", "Clock tower", BuildingHeightSource::user)};
    areas->stored = {town};
    areas->draft.outlines = {building("d1", std::nullopt, BuildingHeightSource::fallback)};
  }
  BuildingAreaSheet* open(std::string areaId, std::string buildingId) {
    BuildingAreaSelection selection;
    selection.areaId = std::move(areaId);
    selection.buildingId = std::move(buildingId);
    auto* sheet = new BuildingAreaSheet(selection, &window);
    sheet->resize(440, 160);
    window.show();
    return sheet;
  }
  // Declared before the fill, so it is destroyed after it: the port's lambda reads this member
  // through the fixture whenever it is called.
  std::shared_ptr<FixedAreas> areas = std::make_shared<FixedAreas>();
  orvane::testing::ScopedPortFill<common::TerrainBuildingAreasPort> fill{
      common::terrainBuildingAreasPort, [this](auto& port) { port.buildingAreaStore = [this] { return areas; }; }};
};

TEST_F(BuildingAreaSheetTest, ABlankNameReadsBuildingAndAnEstimateAsksForACheck) {
  BuildingAreaSheet* sheet = open("a1", "b1");
  ASSERT_TRUE(sheet->showsBuilding());
  EXPECT_EQ(sheet->titleLabel()->text(), "Building");
  EXPECT_EQ(sheet->subtitleLabel()->text(), "Old town · Shared — everyone sees it in VR");
  EXPECT_EQ(sheet->heightColour(), platform::ui::Theme::of(sheet).colors().statusCaution);
  grabTo(sheet, "building_area_estimate");
}

TEST_F(BuildingAreaSheetTest, AHandCorrectedHeightUsesTheReadoutColour) {
  BuildingAreaSheet* sheet = open("a1", "b2");
  EXPECT_EQ(sheet->titleLabel()->text(), "Clock tower");
  EXPECT_NE(sheet->heightColour(), platform::ui::Theme::of(sheet).colors().statusCaution);
}

// The area id "drafts" picks the current draft instead of a stored area, and the subtitle then
// carries no area name.
TEST_F(BuildingAreaSheetTest, ADraftShowsOnlyItsStatus) {
  BuildingAreaSheet* sheet = open("drafts", "d1");
  EXPECT_EQ(sheet->subtitleLabel()->text(), "Draft — submit it to use it in VR");
}

// Covers both ways to miss: a known area without that building, and an unknown area whose building
// id exists elsewhere. The empty sheet also asks for no space.
TEST_F(BuildingAreaSheetTest, AGoneBuildingLeavesTheSheetEmpty) {
  EXPECT_FALSE(open("a1", "b9")->showsBuilding());
  EXPECT_FALSE(open("gone", "b1")->showsBuilding());
  EXPECT_EQ(open("gone", "b1")->sizeHint(), QSize(0, 0));
}

}  // namespace
}  // namespace orvane::map
