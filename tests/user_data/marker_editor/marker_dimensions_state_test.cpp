/*
 * Checks how the marker editor finds the ground elevation and keeps a marker's base height right
 * against it. The state works on a record owned by the fixture and reports through hooks, which
 * the fixture turns into counters and a scripted answer for the sources sheet. Building a state
 * starts a first ground load at once, and a changed position starts another. Elevation sources are
 * replaced through ports: the basic tests get a fixed list of readings, while the controlled ones
 * hold each lookup open until the test completes it.
 */
#include "user_data/marker_editor/marker_dimensions_state.h"

#include <gtest/gtest.h>

#include "common/terrain/ports.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/preferences.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/marker_editor/model_attachment_ports.h"

namespace orvane::user_data {
namespace {

using common::ElevationReading;
using common::ElevationSource;
using orvane::testing::runTask;

class MarkerDimensionsStateTest : public ::testing::Test {
 protected:
  // Some tests store true for this preference in the shared Preferences instance; without the
  // reset a later test would start from that choice.
  void SetUp() override { forgetBaseAboveSeaLevelForTesting(); }

  // The hooks capture this and the state edits the fixture's record, so a test can read the
  // outcome from the record and the counters.
  std::unique_ptr<MarkerDimensionsState> section() {
    return std::make_unique<MarkerDimensionsState>(
        record, MarkerDimensionsState::Hooks{
                    .rebuild = [this] { ++rebuilds; },
                    .dimensionsChanged = [this] { ++dimensionChanges; },
                    .showGroundRequired = [this] { ++groundRequired; },
                    .showSourcesSheet = [this](const MarkerDimensionsState& state)
                        -> QCoro::Task<std::optional<ElevationReading>> {
                      // Keeps the readings as they were when the sheet opened, and answers with
                      // picked; an empty picked stands for a sheet closed without a choice.
                      ++sheetsShown;
                      sheetReadings = state.readings();
                      co_return picked;
                    },
                    .imperial = [this] { return feet; }});
  }

  MarkerRecord record = newMarkerRecord({46.5, 7.9});
  int rebuilds = 0, dimensionChanges = 0, groundRequired = 0, sheetsShown = 0;
  bool feet = false;
  std::optional<ElevationReading> picked;
  std::vector<ElevationReading> sheetReadings;
  const std::vector<ElevationReading> allReadings = {{ElevationSource::srtm90, 100.567}, {ElevationSource::gpxz, 99.2}};
  testing::ScopedPortFill<MarkerEditorModelPort> candidates{markerEditorModelPort, [this](MarkerEditorModelPort& port) {
    // Answers without suspending, so the sheet opened by a plain toggleBaseReference call has been
    // shown when that call returns.
    port.elevationCandidatesAt = [this](common::GeoPoint) -> QCoro::Task<std::vector<ElevationReading>> {
      co_return allReadings;
    };
  }};
};

TEST_F(MarkerDimensionsStateTest, SwitchingTheReferenceKeepsTheBaseAndRemembersTheChoice) {
  record.icon = 200;
  record.bottomHeight = 2.5;
  auto state = section();
  EXPECT_EQ(state->baseText(), "2.5");
  state->applyRefreshResult(allReadings, allReadings[0]);
  ASSERT_EQ(state->groundElevation(), 100.567);
  EXPECT_EQ(state->groundSource(), ElevationSource::srtm90);

  state->toggleBaseReference(true);
  EXPECT_TRUE(record.fromSeaLevel);
  // 2.5 + 100.567 = 103.067, rounded to centimetres.
  EXPECT_DOUBLE_EQ(*record.bottomHeight, 103.07);
  EXPECT_EQ(state->baseText(), "103.07");
  EXPECT_EQ(platform::Preferences::instance().getBool(kPrefMarkerBaseAboveSeaLevel), true);
  EXPECT_EQ(dimensionChanges, 1);

  state->toggleBaseReference(true);
  EXPECT_EQ(dimensionChanges, 1) << "the same reference again: nothing";
  state->toggleBaseReference(false);
  EXPECT_FALSE(record.fromSeaLevel);
  // 103.07 - 100.567 = 2.503; rounding to centimetres brings back the height from before the
  // switch.
  EXPECT_DOUBLE_EQ(*record.bottomHeight, 2.5);
  EXPECT_EQ(platform::Preferences::instance().getBool(kPrefMarkerBaseAboveSeaLevel), false);
  EXPECT_FALSE(readBaseAboveSeaLevel());
}

TEST_F(MarkerDimensionsStateTest, WithoutAGroundTheReferenceStaysAndTheSourcesOpen) {
  record.bottomHeight = 2.5;
  auto state = section();
  EXPECT_FALSE(state->groundElevation()) << "no terrain tiles here: the first refresh has no height";
  // The switch is refused: the hook fires, the sources sheet opens and, since picked is empty,
  // nothing in the record changes.
  state->toggleBaseReference(true);
  EXPECT_EQ(groundRequired, 1);
  EXPECT_FALSE(record.fromSeaLevel);
  EXPECT_EQ(record.bottomHeight, 2.5);
  EXPECT_EQ(sheetsShown, 1);
  EXPECT_EQ(sheetReadings, allReadings) << "the sheet lists every source's reading";
  EXPECT_EQ(dimensionChanges, 0);
}

TEST_F(MarkerDimensionsStateTest, APickedGroundCarriesABaseAboveSeaLevel) {
  record.fromSeaLevel = true;
  record.bottomHeight = 120;
  auto state = section();
  picked = allReadings[1];
  runTask(state->chooseGroundElevation());
  EXPECT_EQ(state->groundElevation(), 99.2);
  EXPECT_EQ(state->groundSource(), ElevationSource::gpxz);
  // The old 120 is replaced by the picked ground height itself, not shifted by a difference.
  EXPECT_DOUBLE_EQ(*record.bottomHeight, 99.2);
  EXPECT_EQ(state->baseText(), "99.2");
  EXPECT_EQ(dimensionChanges, 1);

  record.fromSeaLevel = false;
  // The record was changed from outside, so the state has to be told before the next pick.
  state->onInputsChanged();
  record.bottomHeight = 3;
  picked = allReadings[0];
  runTask(state->chooseGroundElevation());
  EXPECT_EQ(record.bottomHeight, 3) << "a base above the ground keeps its value";
  EXPECT_EQ(state->groundElevation(), 100.567);
  EXPECT_EQ(dimensionChanges, 1);

  picked = ElevationReading{ElevationSource::ign, std::nullopt};
  runTask(state->chooseGroundElevation());
  EXPECT_EQ(state->groundElevation(), 100.567) << "a reading without a height changes nothing";
}

TEST_F(MarkerDimensionsStateTest, TheBaseFieldShowsFeetAndClears) {
  feet = true;
  record.bottomHeight = 10;
  auto state = section();
  // The record stays in metres and the field converts: 10 / 0.3048 = 32.808, shown with two
  // decimals.
  EXPECT_EQ(state->baseText(), "32.81");
  state->clearBaseHeight();
  EXPECT_EQ(record.bottomHeight, std::nullopt);
  EXPECT_EQ(state->baseText(), "");
  EXPECT_EQ(dimensionChanges, 1);
  // A reference switched elsewhere fills the text again.
  record.fromSeaLevel = true;
  record.bottomHeight = 1;
  state->onInputsChanged();
  EXPECT_EQ(state->baseText(), "3.28");
}

TEST_F(MarkerDimensionsStateTest, AllSourcesRefreshPicksByTheStoredChoice) {
  auto state = section();
  // Taken after construction, whose own load may have raised the number; one refresh then adds
  // exactly one.
  const int before = state->generation();
  runTask(state->refreshGroundElevation(true));
  EXPECT_EQ(state->generation(), before + 1);
  EXPECT_EQ(state->readings(), allReadings);
  EXPECT_EQ(state->groundElevation(), 100.567) << "auto picks srtm90";
}

TEST_F(MarkerDimensionsStateTest, AReadingOnlyAnOnlineProviderGaveIsPicked) {
  auto state = section();
  // Clears what the first load left, so the height below can come from the refresh alone.
  state->applyRefreshResult({}, std::nullopt);
  const std::vector<ElevationReading> onlineOnly = {{ElevationSource::copernicus, std::nullopt},
                                                    {ElevationSource::srtm90, std::nullopt},
                                                    {ElevationSource::gpxz, 412.5}};
  // Fills the same port over the fixture's answer until the end of the test; onlineOnly is
  // captured by reference and is declared first so that it outlives the fill.
  testing::ScopedPortFill<MarkerEditorModelPort> online{markerEditorModelPort, [&](MarkerEditorModelPort& port) {
    port.elevationCandidatesAt = [&](common::GeoPoint) -> QCoro::Task<std::vector<ElevationReading>> {
      co_return onlineOnly;
    };
  }};
  runTask(state->refreshGroundElevation(true));
  EXPECT_EQ(state->groundElevation(), 412.5) << "neither the choice (auto) nor srtm90 has a height";
  EXPECT_EQ(state->groundSource(), ElevationSource::gpxz);
  EXPECT_FALSE(state->loading());
}

TEST_F(MarkerDimensionsStateTest, APickAboveSeaLevelRoundsTheBaseToCentimetres) {
  record.fromSeaLevel = true;
  record.bottomHeight = 5;
  auto state = section();
  picked = ElevationReading{ElevationSource::copernicus, 1234.567};
  runTask(state->chooseGroundElevation());
  EXPECT_DOUBLE_EQ(*record.bottomHeight, 1234.57);
  EXPECT_EQ(state->baseText(), "1234.57");
  EXPECT_EQ(state->groundSource(), ElevationSource::copernicus);
  EXPECT_EQ(dimensionChanges, 1) << "only a sea-level base counts as an edit";
}

// A single lookup through the chosen online service, answered when the test says.
class ControlledLookupTest : public MarkerDimensionsStateTest {
 protected:
  // One entry for each lookup, in the order of asking. The stored completer shares its state with
  // the one the coroutine awaits, so completing the entry resumes that lookup.
  std::vector<std::pair<common::GeoPoint, platform::Completer<ElevationReading>>> requests;
  testing::ScopedPortFill<common::ProviderCredentialAccess> choice{
      common::providerCredentialAccessPort, [](common::ProviderCredentialAccess& access) {
        // With gpxz chosen and its key active, a load goes to the online service, whose port
        // function is filled below.
        access.isKeyActive = [](std::string_view id) { return id == "gpxz"; };
        access.providerChoice = [](std::string_view) { return std::string("gpxz"); };
      }};
  testing::ScopedPortFill<common::TerrainMapPort> service{common::terrainMapPort, [this](common::TerrainMapPort& port) {
    port.requestServiceElevation = [this](common::GeoPoint point, ElevationSource, std::string,
                                          std::optional<std::string>) -> QCoro::Task<ElevationReading> {
      platform::Completer<ElevationReading> answer;
      requests.emplace_back(point, answer);
      co_return co_await answer;
    };
  }};
};

TEST_F(ControlledLookupTest, OfTwoQuickPointChangesOnlyTheSecondLoadCounts) {
  auto state = section();
  ASSERT_EQ(requests.size(), 1u);
  record.position = {46.6, 7.9};
  state->onInputsChanged();
  record.position = {46.7, 7.9};
  state->onInputsChanged();
  // The constructor's own load is the first request and the two moves add one each; none has been
  // answered yet.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_TRUE(state->loading());
  // The newest load is answered first. Completing it runs the waiting code at once, so the state
  // can be checked on the next line.
  requests[2].second.complete({ElevationSource::gpxz, 1800});
  EXPECT_FALSE(state->loading());
  EXPECT_EQ(state->groundElevation(), 1800);
  // The older loads end after the newest; a result is dropped when a later load has started since.
  requests[1].second.complete({ElevationSource::gpxz, 1700});
  requests[0].second.complete({ElevationSource::gpxz, 1600});
  EXPECT_EQ(state->groundElevation(), 1800) << "stale loads change nothing";
  EXPECT_EQ(state->readings(), (std::vector<ElevationReading>{{ElevationSource::gpxz, 1800}}));
}

TEST_F(ControlledLookupTest, TheSourcesSheetWaitsForTheRunningLoad) {
  auto state = section();
  ASSERT_EQ(requests.size(), 1u);
  picked = allReadings[1];
  bool done = false;
  // The lambda captures nothing and takes references as parameters, because the closure is gone
  // after this statement while the coroutine still runs; parameters live in its frame.
  platform::runDetached([](MarkerDimensionsState& s, bool& finished) -> QCoro::Task<> {
    co_await s.chooseGroundElevation();
    finished = true;
  }(*state, done));
  EXPECT_EQ(sheetsShown, 0) << "the running load ends first";
  requests[0].second.complete({ElevationSource::gpxz, 980});
  EXPECT_TRUE(done);
  EXPECT_EQ(sheetsShown, 1);
  EXPECT_EQ(state->groundElevation(), 99.2) << "the reading picked in the sheet";
}

TEST_F(ControlledLookupTest, ANewMarkerStartsAboveSeaLevelWhenTheUserLastChoseIt) {
  platform::Preferences::instance().setBool(kPrefMarkerBaseAboveSeaLevel, true);
  record.bottomHeight = 2;
  auto state = section();
  int applied = 0;
  // The ground is still loading here, so the conversion has to wait until the request is
  // completed.
  state->applyStartingBaseHeight([] { return true; }, [&] { ++applied; });
  requests[0].second.complete({ElevationSource::gpxz, 100.004});
  EXPECT_EQ(applied, 1);
  EXPECT_TRUE(record.fromSeaLevel);
  // 2 + 100.004 = 102.004, rounded to 102.
  EXPECT_DOUBLE_EQ(*record.bottomHeight, 102);
  EXPECT_EQ(state->baseText(), "102");
}

TEST_F(ControlledLookupTest, TheStartingBaseStaysOnTheGroundWithoutAGroundOrAfterAnEdit) {
  platform::Preferences::instance().setBool(kPrefMarkerBaseAboveSeaLevel, true);
  record.bottomHeight = 2;
  {
    auto state = section();
    int applied = 0;
    state->applyStartingBaseHeight([] { return true; }, [&] { ++applied; });
    requests[0].second.complete({ElevationSource::gpxz, std::nullopt});
    EXPECT_EQ(applied, 0) << "no ground elevation: nothing changes";
    EXPECT_FALSE(record.fromSeaLevel);
    EXPECT_EQ(record.bottomHeight, 2);
  }
  // The next state's own request must become requests[0] again; record and preference are
  // unchanged and serve a second time.
  requests.clear();
  auto state = section();
  int applied = 0;
  state->applyStartingBaseHeight([] { return true; }, [&] { ++applied; });
  record.bottomHeight = 4;  // typed while the ground loads
  requests[0].second.complete({ElevationSource::gpxz, 100});
  EXPECT_EQ(applied, 0) << "a user edit cancels the conversion";
  EXPECT_FALSE(record.fromSeaLevel);
  EXPECT_EQ(record.bottomHeight, 4);
}

}  // namespace
}  // namespace orvane::user_data
