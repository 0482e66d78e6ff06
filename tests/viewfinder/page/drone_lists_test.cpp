#include "viewfinder/page/ui/drone_lists.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/widgets/sheets/single_choice_sheet.h"
#include "common/widgets/view_test_fixture.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "viewfinder/page/aerial_settings_store.h"
#include "viewfinder/page/drone_preset_list.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::viewfinder {
namespace {

DronePreset preset(std::string id, std::string label, AerialDroneBrand brand) {
  return {.presetId = std::move(id), .label = std::move(label), .focalOptions35mm = {24}, .brand = brand};
}

class DroneListsTest : public common::testing::ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    resetAerialSettingsForTesting();
    resetViewfinderSettingValuesForTesting();
    dronePresetList().setValue({customDronePreset(), preset("mini4", "DJI Mini 4 Pro", AerialDroneBrand::dji),
                                preset("air3s", "DJI Air 3S", AerialDroneBrand::dji),
                                preset("evo", "Autel EVO Lite", AerialDroneBrand::autel)});
  }
  void TearDown() override {
    resetDronePresetListForTesting();
    resetAerialSettingsForTesting();
    resetViewfinderSettingValuesForTesting();
    ViewTest::TearDown();
  }
  common::SingleChoiceSheet* shownSheet() const {
    for (QWidget* child : window->findChildren<QWidget*>()) {
      if (auto* sheet = dynamic_cast<common::SingleChoiceSheet*>(child); sheet != nullptr && sheet->isVisible()) {
        return sheet;
      }
    }
    return nullptr;
  }
  std::vector<QString> labels(const common::SingleChoiceSheet& sheet) const {
    std::vector<QString> out;
    for (const common::ChoiceOption& option : sheet.params().options) out.push_back(option.label);
    return out;
  }
  std::optional<std::string> pick(std::size_t row) {
    std::optional<std::string> picked;
    platform::runDetached(pickDronePreset(home, [&](const DronePreset& chosen) { picked = chosen.presetId; }));
    settle();
    common::SingleChoiceSheet* sheet = shownSheet();
    if (sheet == nullptr) return std::nullopt;
    click(sheet->row(row));
    settle();
    return picked;
  }
};

TEST_F(DroneListsTest, TheShortListKeepsItsOrderSkipsGoneDronesAndMovesAPickToItsFront) {
  saveMyDrones({"air3s", "gone", "mini4"});
  platform::runDetached(pickDronePreset(home, {}));
  settle();
  common::SingleChoiceSheet* sheet = shownSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(labels(*sheet), (std::vector<QString>{"Air 3S", "Mini 4 Pro"}));
  // The chosen drone (air3s from the start) is ticked.
  EXPECT_EQ(sheet->params().selectedId, 0);
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/drone_lists_my_drones.png"));
  click(sheet->row(1));
  settle();
  EXPECT_EQ(shownSheet(), nullptr);
  EXPECT_EQ(selectedDronePresetId().value(), "mini4");
  EXPECT_EQ(myDroneIds().value(), (std::vector<std::string>{"mini4", "air3s", "gone"}));
}

TEST_F(DroneListsTest, WithoutAShortListThePresetPageListsEveryDroneAndLeavesTheListAlone) {
  EXPECT_EQ(selectedDronePresetId().value(), "air3s");
  EXPECT_EQ(pick(3), "evo");
  EXPECT_EQ(selectedDronePresetId().value(), "evo");
  EXPECT_TRUE(myDroneIds().value().empty());
}

}  // namespace
}  // namespace orvane::viewfinder
