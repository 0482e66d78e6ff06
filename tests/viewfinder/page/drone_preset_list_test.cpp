/*
 * Checks how the drone preset list is filled from a port, replaced by a download and filtered down
 * to the user's short list. A reset takes the starting list from the port, or just the custom
 * drone when the port is not filled. A load then asks the port for a newer list, and later loads
 * share that one download. Tests must therefore fill the port first and reset the list again
 * before they load.
 */
#include "viewfinder/page/drone_preset_list.h"

#include <gtest/gtest.h>

#include "platform/core/shared_completer.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "viewfinder/page/aerial_settings_store.h"
#include "viewfinder/page/ports.h"
#include "viewfinder/page/viewfinder_setting_values.h"

namespace orvane::viewfinder {
namespace {

DronePreset preset(const char* id) {
  return {.presetId = id, .label = id, .focalOptions35mm = {24}, .brand = AerialDroneBrand::dji};
}

// Reduces presets to their ids in order, so that a comparison covers both membership and sequence.
std::vector<std::string> idsOf(const std::vector<DronePreset>& presets) {
  std::vector<std::string> ids;
  for (const DronePreset& p : presets) ids.push_back(p.presetId);
  return ids;
}

class DronePresetListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetDronePresetListForTesting();
    resetAerialSettingsForTesting();
    resetViewfinderSettingValuesForTesting();
  }
  void TearDown() override {
    resetDronePresetListForTesting();
    resetAerialSettingsForTesting();
    resetViewfinderSettingValuesForTesting();
  }
};

// The port is left unfilled here, and a load must still finish instead of waiting for an answer
// that cannot come.
TEST_F(DronePresetListTest, WithoutACatalogueOnlyTheUsersOwnDroneIsThereAndNothingDownloads) {
  EXPECT_EQ(idsOf(dronePresetList().value()), std::vector<std::string>{"custom"});
  orvane::testing::runTask(loadDronePresetsOnce());
  EXPECT_EQ(idsOf(dronePresetList().value()), std::vector<std::string>{"custom"});
}

TEST_F(DronePresetListTest, TwoLoadsWaitForOneDownloadThatReplacesTheList) {
  int fetches = 0;
  // Holds the download open until the test completes it. It is declared before the fill whose
  // callback waits on it, so it is destroyed after it.
  platform::SharedCompleter<void> answer;
  orvane::testing::ScopedPortFill fill(aerialPresetsPort, [&](AerialPresetsPort& port) {
    port.dronePresets = [] { return std::vector<DronePreset>{preset("air3s"), customDronePreset()}; };
    port.fetchDronePresets = [&]() -> QCoro::Task<std::optional<std::vector<DronePreset>>> {
      ++fetches;
      co_await answer.wait();
      co_return std::vector<DronePreset>{preset("mini5pro"), preset("air3s"), customDronePreset()};
    };
  });
  // SetUp reset the list while the port was still empty; only a second reset picks up the presets
  // just filled in.
  resetDronePresetListForTesting();
  EXPECT_EQ(idsOf(dronePresetList().value()), (std::vector<std::string>{"air3s", "custom"}));

  // A QCoro task starts running when it is called, so both loads are under way before either is
  // awaited, and the fetch count can be checked at once.
  QCoro::Task<> first = loadDronePresetsOnce();
  QCoro::Task<> second = loadDronePresetsOnce();
  EXPECT_EQ(fetches, 1);
  EXPECT_EQ(dronePresetList().value().size(), 2u) << "not replaced before the answer";
  // Releases the one waiting fetch; both loads can then run to their end.
  answer.complete();
  orvane::testing::runTask(std::move(first));
  orvane::testing::runTask(std::move(second));
  EXPECT_EQ(idsOf(dronePresetList().value()), (std::vector<std::string>{"mini5pro", "air3s", "custom"}));
  orvane::testing::runTask(loadDronePresetsOnce());
  EXPECT_EQ(fetches, 1) << "a later load waits for the same download";
}

TEST_F(DronePresetListTest, AFailedDownloadKeepsTheList) {
  orvane::testing::ScopedPortFill fill(aerialPresetsPort, [&](AerialPresetsPort& port) {
    port.dronePresets = [] { return std::vector<DronePreset>{preset("air3s"), customDronePreset()}; };
    // An empty optional is how the port reports a download that failed, as opposed to an empty
    // list.
    port.fetchDronePresets = []() -> QCoro::Task<std::optional<std::vector<DronePreset>>> { co_return std::nullopt; };
  });
  resetDronePresetListForTesting();
  orvane::testing::runTask(loadDronePresetsOnce());
  EXPECT_EQ(idsOf(dronePresetList().value()), (std::vector<std::string>{"air3s", "custom"}));
}

TEST_F(DronePresetListTest, TheShortListShowsTheIdsThatStillHaveAPreset) {
  orvane::testing::ScopedPortFill fill(aerialPresetsPort, [&](AerialPresetsPort& port) {
    port.dronePresets = [] { return std::vector<DronePreset>{preset("air3s"), preset("flip"), customDronePreset()}; };
  });
  resetDronePresetListForTesting();
  // Nothing has been saved yet, so the short list is empty even though presets exist.
  EXPECT_TRUE(myDronePresets().empty());
  saveMyDrones({"flip", "retired", "custom"});
  // An id without a preset is dropped from the result, while the custom drone counts as a preset
  // like the others.
  EXPECT_EQ(idsOf(myDronePresets()), (std::vector<std::string>{"flip", "custom"}));
}

}  // namespace
}  // namespace orvane::viewfinder
