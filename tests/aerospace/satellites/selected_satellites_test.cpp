/*
 * Checks how the chosen satellites are loaded, kept and announced, and how a choice is turned into
 * current element sets. The choice lives in a single shared object backed by the preferences, so a
 * test fills the store first, then loads, and then compares the object with what was written back.
 * Listeners are counted to show when a change is announced. The last test passes its choice
 * directly to the grouping function and uses the local server.
 */
#include "aerospace/satellites/selected_satellites.h"

#include <gtest/gtest.h>

#include "catalogue_test_fixture.h"
#include "platform/core/preferences.h"

namespace orvane::aerospace {
namespace {

using orvane::testing::runTask;

// The selection object outlives a single test and remembers that it has loaded, so it is reset on
// both sides of each test. Otherwise a later load would not look at the store.
class SelectedSatellitesTest : public testing::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    SelectedSatellites::instance().resetForTesting();
  }
  void TearDown() override {
    SelectedSatellites::instance().resetForTesting();
    CatalogueTest::TearDown();
  }
  platform::Preferences& store = platform::Preferences::instance();
};

const SatelliteCatalogEntry kIss{25544, "ISS (ZARYA)", "stations"};
const SatelliteCatalogEntry kCss{48274, "CSS (TIANHE)", "stations"};

TEST_F(SelectedSatellitesTest, AnOlderChoiceMovesOverOnceFromTheFirstKeyWithValidEntries) {
  // Neither entry reads: the first has no parts and the second has x for its number. The search
  // therefore goes on to the next older key.
  store.setStringList(kStationNowSelectedSatellitesKey, {"junk", "stations|x|SVNT"});
  store.setStringList(kStationPassesSelectedSatellitesKey, {catalogEntryKey(kIss), catalogEntryKey(kCss)});
  store.setStringList(kStationTransitsSelectedSatellitesKey, {catalogEntryKey(kCss)});
  SelectedSatellites& selection = SelectedSatellites::instance();
  int notified = 0;
  auto handle = selection.addListener([&] { ++notified; });
  runTask(selection.loadSelectedSatellites());
  // The choice comes from the second key alone. The third also holds a valid entry, but merging it
  // would have listed the CSS twice.
  EXPECT_EQ(selection.satellites(), (std::vector<SatelliteCatalogEntry>{kIss, kCss}));
  EXPECT_EQ(store.getStringList(kSelectedSatellitesKey),
            (std::vector<std::string>{catalogEntryKey(kIss), catalogEntryKey(kCss)}));
  EXPECT_EQ(notified, 1);
  // The older keys stay as they were.
  EXPECT_EQ(store.getStringList(kStationNowSelectedSatellitesKey)->size(), 2u);
  // The store is read once per run.
  store.setStringList(kSelectedSatellitesKey, {});
  // The stored list was just emptied, so two satellites after this load show that the object kept
  // what it had.
  runTask(selection.loadSelectedSatellites());
  EXPECT_EQ(selection.satellites().size(), 2u);
  EXPECT_EQ(notified, 1);
}

TEST_F(SelectedSatellitesTest, NothingStoredLeavesAnEmptyChoiceThatLaterRunsKeep) {
  SelectedSatellites& selection = SelectedSatellites::instance();
  runTask(selection.loadSelectedSatellites());
  EXPECT_TRUE(selection.satellites().empty());
  // An empty list is written, which is not the same as no list: its presence stops later runs from
  // searching the older keys.
  EXPECT_EQ(store.getStringList(kSelectedSatellitesKey), std::vector<std::string>{});
  // A later run (a new load) with an older key now present does not look at it.
  store.setStringList(kStationTransitsSelectedSatellitesKey, {catalogEntryKey(kCss)});
  selection.resetForTesting();
  runTask(selection.loadSelectedSatellites());
  EXPECT_TRUE(selection.satellites().empty());
}

TEST_F(SelectedSatellitesTest, TheStoredChoiceKeepsOrderAndRepeatsAndDropsWhatDoesNotRead) {
  store.setStringList(kSelectedSatellitesKey, {catalogEntryKey(kCss), "bad", catalogEntryKey(kIss), catalogEntryKey(kCss)});
  SelectedSatellites& selection = SelectedSatellites::instance();
  runTask(selection.loadSelectedSatellites());
  EXPECT_EQ(selection.satellites(), (std::vector<SatelliteCatalogEntry>{kCss, kIss, kCss}));
  EXPECT_EQ(store.getStringList(kSelectedSatellitesKey)->size(), 4u) << "not rewritten on that account";

  std::vector<std::size_t> seen;
  auto handle = selection.addListener([&] { seen.push_back(selection.satellites().size()); });
  auto set = selection.setSelectedSatellites({kIss});
  // The listener has run before the task is awaited, so observers need not wait for the write to
  // finish.
  EXPECT_EQ(seen, std::vector<std::size_t>{1}) << "told at once";
  runTask(std::move(set));
  // The text is spelled out instead of built with catalogEntryKey, so a change of the stored form
  // is noticed even if writing and reading still agree.
  EXPECT_EQ(store.getStringList(kSelectedSatellitesKey), std::vector<std::string>{"stations|25544|SVNTIChaQVJZQSk="});
}

TEST_F(SelectedSatellitesTest, ASelectionBecomesCurrentElementSetsOneFetchPerGroup) {
  server.route("GET", "/NORAD/elements/gp.php", [](const orvane::testing::RecordedRequest& request) {
    std::string body;
    if (request.query.starts_with("GROUP=stations")) body = std::string(testing::kIssTle) + testing::kCssTle;
    if (request.query.starts_with("GROUP=visual")) body = testing::elementSet("HST", 20580);
    return orvane::testing::LocalHttpServer::Response{.body = body};
  });
  // Five choices give four entries. Groups follow their first appearance, stations before visual,
  // and within a group the order chosen counts, CSS before ISS although the server sends ISS
  // first. Number 99999 is in no reply and drops out, and the repeated HST stays.
  const std::vector<SatelliteCatalogEntry> selection{
      kCss, {20580, "HST", "visual"}, {99999, "Gone", "stations"}, kIss, {20580, "HST", "visual"}};
  const auto entries = runTask(groupSatellitesByCatalogGroup(catalogue(), selection));
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"CSS", "ISS", "HST", "HST"}));
  EXPECT_EQ(server.requests().size(), 2u);

  // With nothing stored a failed group fails the whole call.
  server.route("GET", "/NORAD/elements/gp.php", {.status = 500});
  // The body stored by the first half is still fresh and would answer without a request, so it has
  // to go for the failure to show.
  store.remove("celestrak_station_data_v1.group_stations.body");
  EXPECT_THROW(runTask(groupSatellitesByCatalogGroup(catalogue(), {kIss})), CatalogueFetchError);
}

}  // namespace
}  // namespace orvane::aerospace
