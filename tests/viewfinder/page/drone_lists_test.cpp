/*
 * Runs the drone picker as a coroutine in a test window, taps rows of the sheets it opens and
 * checks both the answer and the stored short list. The picker opens on the short list when at
 * least one of its ids still has a preset, and on the full list otherwise; its last short-list row
 * leads on to the full list. The preset list, the short list and the selected drone are shared
 * state, so the fixture resets them around each test. After each tap the events must settle before
 * the next sheet or the result can be read.
 */
#include "viewfinder/page/ui/drone_lists.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/widgets/dialogs/app_navigation.h"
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
    // The list is set directly, with Custom first. Its order differs from the short lists used
    // below, so a test can tell which of the two orders a sheet follows.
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
  // Hidden sheets are skipped, so a sheet that has been closed but not yet deleted is not mistaken
  // for the current one. Returns null when none is showing.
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
  // Starts the picker; its result lands in `result` once it ends.
  void choose() {
    result.reset();
    done = false;
    // The lambda captures nothing and takes the fixture as an argument. A coroutine keeps its
    // parameters in its own frame, whereas captures would be lost with the temporary lambda at the
    // first suspension.
    platform::runDetached([](DroneListsTest* test) -> QCoro::Task<> {
      const std::optional<DronePreset> chosen = co_await chooseDrone(test->home);
      // A dismissed picker leaves result empty, so done is what tells a finished picker from one
      // still waiting.
      if (chosen) test->result = chosen->presetId;
      test->done = true;
    }(this));
    settle();
  }
  // The row counts within the sheet showing at that moment. A failed ASSERT leaves only this
  // helper, not the test that called it.
  void tapRow(std::size_t row) {
    common::SingleChoiceSheet* sheet = shownSheet();
    ASSERT_NE(sheet, nullptr);
    click(sheet->row(row));
    settle();
  }

  std::optional<std::string> result;
  bool done = false;
};

TEST_F(DroneListsTest, TheShortListKeepsItsOrderSkipsGoneDronesAndMovesAPickToItsFront) {
  saveMyDrones({"air3s", "gone", "mini4"});
  choose();
  common::SingleChoiceSheet* sheet = shownSheet();
  ASSERT_NE(sheet, nullptr);
  // The test texts echo their keys.
  EXPECT_EQ(labels(*sheet), (std::vector<QString>{"Air 3S", "Mini 4 Pro", "vr_aerial_all_drones"}));
  EXPECT_EQ(sheet->params().options.back().subtitle, "vr_aerial_all_drones_sub");
  // The chosen drone (air3s from the start) is ticked.
  EXPECT_EQ(sheet->params().selectedId, 0);
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/drone_lists_my_drones.png"));
  tapRow(1);  // mini4, third in the stored list
  EXPECT_EQ(shownSheet(), nullptr);
  EXPECT_TRUE(done);
  EXPECT_EQ(result, "mini4");
  // The pick is moved by its id: mini4 was row 1 on the sheet but third in storage. The id without
  // a preset is hidden from the sheet yet stays stored.
  EXPECT_EQ(myDroneIds().value(), (std::vector<std::string>{"mini4", "air3s", "gone"}));
}

TEST_F(DroneListsTest, WithoutADroneOnTheShortListThePickerGoesStraightToEveryDrone) {
  // An empty short list and one whose only id has no preset must behave alike.
  for (const std::vector<std::string>& ids : {std::vector<std::string>{}, std::vector<std::string>{"gone"}}) {
    saveMyDrones(ids);
    choose();
    common::SingleChoiceSheet* sheet = shownSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(labels(*sheet), (std::vector<QString>{"Custom", "Mini 4 Pro", "Air 3S", "EVO Lite"}));
    tapRow(3);
    EXPECT_EQ(result, "evo");
    // Picking from the full list neither adds the drone nor clears out the stale id.
    EXPECT_EQ(myDroneIds().value(), ids);
  }
}

TEST_F(DroneListsTest, AllDronesLeadsToEveryDroneWhosePickLeavesTheShortListAlone) {
  saveMyDrones({"air3s", "mini4"});
  choose();
  tapRow(2);  // All Drones
  // The same picker call is still waiting; it ends only with the second sheet.
  EXPECT_FALSE(done);
  common::SingleChoiceSheet* catalogue = shownSheet();
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(catalogue->params().options.size(), 4u);
  tapRow(1);  // mini4, on the short list but picked from the full page
  EXPECT_TRUE(done);
  EXPECT_EQ(result, "mini4");
  // The order stays, although the same pick made on the short list would have moved mini4 to the
  // front.
  EXPECT_EQ(myDroneIds().value(), (std::vector<std::string>{"air3s", "mini4"}));
}

TEST_F(DroneListsTest, ADismissedPickerGivesNothingAndChangesNothing) {
  saveMyDrones({"air3s", "mini4"});
  choose();
  ASSERT_NE(shownSheet(), nullptr);
  common::closeSheetOrPop(shownSheet());
  settle();
  EXPECT_TRUE(done);
  EXPECT_EQ(result, std::nullopt);
  // The same after All Drones, with the full page dismissed.
  choose();
  tapRow(2);
  ASSERT_NE(shownSheet(), nullptr);
  common::closeSheetOrPop(shownSheet());
  settle();
  // Dismissing the full list ends the whole picker instead of going back to the short list.
  EXPECT_TRUE(done);
  EXPECT_EQ(result, std::nullopt);
  EXPECT_EQ(myDroneIds().value(), (std::vector<std::string>{"air3s", "mini4"}));
  EXPECT_EQ(selectedDronePresetId().value(), "air3s");
}

}  // namespace
}  // namespace orvane::viewfinder
