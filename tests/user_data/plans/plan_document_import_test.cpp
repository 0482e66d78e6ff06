/*
 * Checks how the contents of an imported document reach the store: markers with their duplicates
 * skipped, plans placed in a new folder, an existing plan or the active one, and the titles and
 * priorities that folder entries are given. The storing tests read the outcome back from the store
 * as well as from the returned value. Import is all or nothing, so a late failure must leave no
 * earlier record behind. The last test needs no store, as it just turns JSON into entries.
 */
#include "user_data/plans/plan_document_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "support/test_isolation.h"
#include "user_data/plans/core/embedded_file_text.h"
#include "user_data/plans/document_marker_import.h"
#include "user_data/plans/ports.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Ordered = nlohmann::ordered_json;
using orvane::testing::runTask;
using orvane::testing::ScopedPortFill;

// Each test has a store of its own in its own home.
class PlanDocumentImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The service outlives a single test, so its store is closed here and again in TearDown; the
    // next access then opens one in the current test's home and not the one used before.
    userDataSyncService().closeStoreForTesting();
    textures = orvane::testing::testHome() / "model_textures";
    fs::create_directories(textures);
    // Filled here and not in a member initializer because the callback returns textures, which
    // gets its value just above.
    texturesPort.emplace(sharedPlanFilesPort,
                         [this](SharedPlanFilesPort& port) { port.modelTexturesDirectory = [this] { return textures; }; });
  }
  void TearDown() override { userDataSyncService().closeStoreForTesting(); }

  std::vector<UserDataItem> live(OrvaneUserDataKind kind) {
    UserDataStore* store = runTask(userDataSyncService().getUserDataStore());
    return queryUserDataItems(*store, kind, 1000);
  }
  static Ordered marker(double lat, double lng, const char* title) {
    return {{"title", title}, {"lat", lat}, {"lng", lng}, {"icon", 205}};
  }
  // A marker whose embedded texture is no image: storing its files fails.
  static Ordered brokenMarker() {
    Ordered item = marker(3, 4, "broken");
    item["modelTextureData"] = embeddedFileText("t.png", "not an image");
    return item;
  }

  fs::path textures;
  // Declared after textures and therefore destroyed before it, so the fill does not outlast the
  // path its callback reads.
  std::optional<ScopedPortFill<SharedPlanFilesPort>> texturesPort;
};

TEST_F(PlanDocumentImportTest, MarkersAlreadyStoredOrRepeatedInTheFileAreSkipped) {
  const std::vector<Ordered> items = {marker(46.5, 7.5, "Hut"), marker(46.5, 7.5, "Hut"),
                                      // Legacy keys, a numeric text: the same place under another name.
                                      {{"name", "Lake"}, {"latitude", "46.6"}, {"lon", 7.6}},
                                      {{"title", "nowhere"}}};
  // Four items, but the counts add up to 3: the first hut and the lake are imported, the repeated
  // hut is skipped, and the item without coordinates is in neither count.
  EXPECT_EQ(runTask(importMarkerItems(items)), (MarkerImportCounts{.imported = 2, .skipped = 1}));
  EXPECT_EQ(live(OrvaneUserDataKind::marker).size(), 2u);
  // The same file again leaves one copy of each.
  EXPECT_EQ(runTask(importMarkerItems(items)), (MarkerImportCounts{.imported = 0, .skipped = 3}));
  EXPECT_EQ(live(OrvaneUserDataKind::marker).size(), 2u);
  json lake;
  for (const UserDataItem& item : live(OrvaneUserDataKind::marker)) {
    if (item.title == std::optional<std::string>("Lake")) lake = json::parse(item.data);
  }
  ASSERT_TRUE(lake.is_object());
  // The latitude came in as the text "46.6" under a legacy key and is stored as a number under
  // latW.
  EXPECT_DOUBLE_EQ(lake["latW"].get<double>(), 46.6);
}

TEST_F(PlanDocumentImportTest, AMarkerThatFailsStoresNoneOfTheFile) {
  try {
    // The good marker comes first on purpose: it must not be left in the store when the second one
    // fails.
    runTask(importMarkerItems({marker(1, 2, "first"), brokenMarker()}));
    FAIL() << "no error";
  } catch (const std::exception& error) {
    // A prefix test: rfind limited to position 0 returns 0 just when the message starts with the
    // text. Items are numbered from 1, so the second one is named.
    EXPECT_EQ(std::string(error.what()).rfind("marker 2: ", 0), 0u) << error.what();
  }
  EXPECT_TRUE(live(OrvaneUserDataKind::marker).empty());
}

TEST_F(PlanDocumentImportTest, ANewFolderHoldsThePlansWithTheirPriorities) {
  // The first priority is above what a record may hold. The second entry has priority 0 while its
  // plan JSON still says 2, which shows which of the two decides.
  const std::vector<ImportedPlanEntry> entries = {
      {.plan = {{"map", {{"zoom", 10}}}}, .title = "Trip 1", .priority = 7},
      {.plan = {{"map", {{"zoom", 11}}}, {"priority", 2}}, .title = "Trip 2", .priority = 0}};
  const StoredPlanImport stored = runTask(storeImportedPlans(
      {.kind = ShotParentKind::newPlan, .sid = {}, .title = "Trip"}, Ordered{{"map", {{"zoom", 9}}}, {"plans", 1}},
      "Trip", entries, {}));
  ASSERT_TRUE(stored.createdFolder);
  EXPECT_EQ(stored.folderTitle, "Trip");
  EXPECT_EQ(stored.createdFolder->sid.size(), 24u);
  const json folder = json::parse(stored.createdFolder->data);
  EXPECT_EQ(folder["title"], "Trip");
  // The folder is made from the outer document without its plans key, and it has no parent because
  // it is itself the top level.
  EXPECT_FALSE(folder.contains("plans"));
  EXPECT_FALSE(folder.contains("parentSid"));
  ASSERT_EQ(stored.plans.size(), 2u);
  EXPECT_EQ(stored.newPlanCount, 2);
  const json first = json::parse(stored.plans[0].data);
  const json second = json::parse(stored.plans[1].data);
  EXPECT_EQ(first["parentSid"], stored.folderSid);
  EXPECT_EQ(first["title"], "Trip 1");
  // The 7 of the entry is cut down to 3 on storing.
  EXPECT_EQ(first["priority"], 3);
  // Priority 0 is stored as no key at all, and the 2 inside the plan JSON does not survive it.
  EXPECT_FALSE(second.contains("priority"));
  EXPECT_TRUE(first["modifiedAt"].is_number());
  // The folder is a plan record too, so two plans and their folder make 3.
  EXPECT_EQ(live(OrvaneUserDataKind::plan).size(), 3u);

  // The same document again stores nothing and makes no second folder.
  const StoredPlanImport again = runTask(storeImportedPlans(
      {.kind = ShotParentKind::newPlan, .sid = {}, .title = "Trip"}, Ordered{{"map", {{"zoom", 9}}}}, "Trip", entries, {}));
  // Importing again still returns both plans, now the records stored the first time with their old
  // sids. The count of new plans and createdFolder tell the two outcomes apart, so code that needs
  // a folder must check createdFolder first.
  EXPECT_EQ(again.newPlanCount, 0);
  EXPECT_FALSE(again.createdFolder);
  ASSERT_EQ(again.plans.size(), 2u);
  EXPECT_EQ(again.plans[0].sid, stored.plans[0].sid);
  EXPECT_EQ(live(OrvaneUserDataKind::plan).size(), 3u);
}

TEST_F(PlanDocumentImportTest, AnExistingPlanOrTheActiveOneTakesThePlan) {
  runTask(userDataSyncService().savePlanRecord(R"({"title":"Coast"})", "coastfolder"));
  const StoredPlanImport into = runTask(storeImportedPlans({.kind = ShotParentKind::existing, .sid = "coastfolder"},
                                                           Ordered::object(), "x", {{.plan = {{"map", {{"zoom", 4}}}}, .title = "x"}}, {}));
  EXPECT_FALSE(into.createdFolder);
  // The folder title comes from the stored plan and not from the title passed in.
  EXPECT_EQ(into.folderTitle, "Coast");
  EXPECT_EQ(json::parse(into.plans.at(0).data)["parentSid"], "coastfolder");
  // Without an active plan the active destination makes a folder.
  const StoredPlanImport active = runTask(storeImportedPlans({.kind = ShotParentKind::active}, Ordered::object(), " ",
                                                             {{.plan = {{"map", {{"zoom", 5}}}}, .title = "y"}}, {}));
  ASSERT_TRUE(active.createdFolder);
  EXPECT_EQ(active.folderTitle, "Untitled plan");
}

TEST_F(PlanDocumentImportTest, AFailingMarkerLeavesThePlansUnstoredToo) {
  // The plan itself is fine; the second marker fails. An empty list of plans also proves that the
  // new folder was not kept, since a folder is stored as a plan.
  EXPECT_ANY_THROW(runTask(storeImportedPlans({.kind = ShotParentKind::newPlan, .title = "Trip"}, Ordered::object(), "Trip",
                                              {{.plan = {{"map", {{"zoom", 10}}}}, .title = "Trip"}},
                                              {marker(1, 2, "first"), brokenMarker()})));
  EXPECT_TRUE(live(OrvaneUserDataKind::plan).empty());
  EXPECT_TRUE(live(OrvaneUserDataKind::marker).empty());
}

TEST(PlanImportEntries, FolderEntriesAreTitledAndPrioritised) {
  // Three entries for the three title cases: a name with spaces around it, an empty name and none
  // at all. The first is trimmed; the others take the folder title with their position counted
  // from 1, so the second becomes "alps 2".
  const std::vector<ImportedPlanEntry> entries =
      folderPlanEntries({Ordered{{"map", Ordered::object()}, {"name", "  Dawn "}, {"priority", "2.6"}},
                         Ordered{{"map", Ordered::object()}, {"name", ""}, {"priority", 7}},
                         Ordered{{"tools", Ordered::object()}}},
                        "alps");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].title, "Dawn");
  // The text "2.6" is read as a number and rounded to 3.
  EXPECT_EQ(entries[0].priority, 3);
  EXPECT_EQ(entries[1].title, "alps 2");
  EXPECT_EQ(entries[1].priority, 7);  // clamped when stored
  EXPECT_EQ(entries[2].title, "alps 3");
  EXPECT_EQ(entries[2].priority, 0);
  // Both keys move into the entry's own fields and leave the plan JSON, so the values are not kept
  // in two places.
  EXPECT_FALSE(entries[0].plan.contains("name"));
  EXPECT_FALSE(entries[0].plan.contains("priority"));
}

}  // namespace
}  // namespace orvane::user_data
