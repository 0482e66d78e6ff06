/*
 * Runs the analysis of a mobile data set and its import to completion through runTask, against
 * fixture folders on disk. The analysis yields a summary of counts that the import takes as an
 * argument; some tests pass a real one, others write it by hand to test the import alone. A
 * RecordingStore stands in for the user data store and shows which sids were asked for and which
 * batches were written, in order. The last test leaves the store argument out and works on the
 * real one, so its save, delete, import and second analysis depend on each other's order.
 */
#include "user_data/mobile_import/mobile_import_run.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "support/task_runner.h"
#include "user_data/mobile_import/core/mobile_data_format_error.h"
#include "user_data/mobile_import/core/mobile_fixtures.h"
#include "user_data/store/user_data_queries.h"
#include "user_data/sync/user_data_sync_service.h"

namespace orvane::user_data {
namespace {

using orvane::testing::runTask;
using testing::mobileFixture;
using testing::TempFolder;

// Wraps a fixture folder as the data set to read; the tests vary nothing but the path.
MobileBackupEntry dataSet(const std::string& folder) {
  return {"data", mobileFixture(folder), 0, std::nullopt, true};
}

// A store in memory that keeps every batch, and may refuse the n-th write.
struct RecordingStore {
  // What the store claims to hold already. Folders are looked up under the plan kind, so their
  // sids belong in the plan set.
  std::map<OrvaneUserDataKind, std::set<std::string>> sids;
  // Kept in the order of writing, since the tests check that plans are written before markers.
  std::vector<std::pair<OrvaneUserDataKind, std::vector<UserDataBatchEntry>>> batches;
  // Shows that a kind left out of the import is not even looked up.
  std::vector<OrvaneUserDataKind> sidQueries;
  TempFolder pictures;

  // The hooks capture this, so the RecordingStore has to stay in place and outlive each task that
  // uses them.
  MobileImportStore store() {
    return {
        .existingSids = [this](OrvaneUserDataKind kind) -> QCoro::Task<std::set<std::string>> {
          sidQueries.push_back(kind);
          std::set<std::string> stored = sids[kind];  // a copy: the task moves what it returns
          co_return stored;
        },
        .writeBatch = [this](OrvaneUserDataKind kind, std::vector<UserDataBatchEntry> batch) -> QCoro::Task<> {
          batches.emplace_back(kind, std::move(batch));
          co_return;
        },
        .picturesDirectory = [this] { return pictures.path(); },
    };
  }

  std::vector<std::size_t> batchSizes(OrvaneUserDataKind kind) const {
    std::vector<std::size_t> sizes;
    for (const auto& [batchKind, batch] : batches) {
      if (batchKind == kind) sizes.push_back(batch.size());
    }
    return sizes;
  }
};

// Both plan sids are stored under one kind, yet the analysis splits them: folderA-0001 counts as a
// present folder, planBBB-0004 as a present plan.
TEST(MobileImportAnalysis, CountsFoldersPlansMarkersAndWhatIsStored) {
  RecordingStore recording;
  recording.sids[OrvaneUserDataKind::plan] = {"folderA-0001", "planBBB-0004"};
  recording.sids[OrvaneUserDataKind::marker] = {"marker-0003"};
  const auto summary =
      runTask(analyseMobileDataSet({mobileFixture("library")}, dataSet("library/data"), recording.store()));
  EXPECT_EQ(summary, (MobileImportSummary{.folders = 2,
                                          .plans = 3,
                                          .markers = 5,
                                          .markersWithPictures = 3,
                                          .foldersPresent = 1,
                                          .plansPresent = 1,
                                          .markersPresent = 1}));
}

// The two failures stay apart: a database without plans or markers gives a MobileDataFormatError
// with its own text, while a file system failure comes through as filesystem_error.
TEST(MobileImportAnalysis, ADamagedFileFailsWithItsError) {
  RecordingStore recording;
  try {
    (void)runTask(analyseMobileDataSet({mobileFixture("damaged")}, {"x", mobileFixture("empty"), 0, {}, false},
                                       recording.store()));
    FAIL() << "no error";
  } catch (const MobileDataFormatError& error) {
    EXPECT_STREQ(error.what(), "no plans or markers in this database");
  }
  EXPECT_THROW((void)runTask(analyseMobileDataSet({}, dataSet("nothing"), recording.store())),
               std::filesystem::filesystem_error);
}

// The counts add up to the 10 records of the library: 1 folder, 2 plans and 4 markers imported, 2
// skipped and 1 present, which is folderB-0002.
TEST(MobileImportRun, ImportsNewRecordsWithTheirPicturesAndCountsTheRest) {
  RecordingStore recording;
  recording.sids[OrvaneUserDataKind::plan] = {"folderB-0002"};
  const MobileDataFolder folder{mobileFixture("library")};
  const auto summary = runTask(analyseMobileDataSet(folder, dataSet("library/data"), recording.store()));
  std::vector<std::pair<int, int>> reports;
  const auto result = runTask(importMobileDataSet(
      folder, dataSet("library/data"), {}, [&](int done, int total) { reports.emplace_back(done, total); }, summary,
      recording.store()));
  EXPECT_EQ(result, (MobileImportResult{.foldersImported = 1,
                                        .plansImported = 2,
                                        .markersImported = 4,
                                        .picturesCopied = 3,
                                        .picturesUnresolved = 1,
                                        .recordsSkipped = 2,
                                        .recordsPresent = 1}));
  // Ten records do not reach the first step of a hundred, so the closing report is the only one.
  EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{10, 10}}));
  ASSERT_EQ(recording.batches.size(), 2u);
  const auto& plans = recording.batches[0].second;
  EXPECT_EQ(recording.batches[0].first, OrvaneUserDataKind::plan);
  // One new folder and two plans share a batch, because folders are written as plan records.
  ASSERT_EQ(plans.size(), 3u);
  EXPECT_EQ(plans[1].sid, "planAAA-0003");
  // The plan keeps its link to the folder through the folder's sid.
  EXPECT_EQ(nlohmann::json::parse(plans[1].json)["parentSid"], "folderA-0001");
  const auto& markers = recording.batches[1].second;
  ASSERT_EQ(markers.size(), 4u);
  // p2.jpg also hangs on the next marker, but the three copies expected above are p1.jpg, p2.jpg
  // and e.png, each counted once.
  EXPECT_EQ(nlohmann::json::parse(markers[0].json)["pictures"], (nlohmann::json{"p1.jpg", "p2.jpg"}));
  EXPECT_EQ(nlohmann::json::parse(markers[1].json)["pictures"], (nlohmann::json{"SERVER:abc123", "p2.jpg"}));
  // Braces around a single string make a JSON array of one element here, not a bare string.
  EXPECT_EQ(nlohmann::json::parse(markers[2].json)["pictures"], (nlohmann::json{"e.png"}));
  // The record without a sid gets its identity from the store.
  EXPECT_EQ(markers[3].sid, std::nullopt);
  EXPECT_TRUE(std::filesystem::exists(recording.pictures.path() / "e.png"));
}

// With pictures switched off, a marker is written without the pictures key at all, rather than
// with an empty list or with names whose files were not copied.
TEST(MobileImportRun, LeavesPicturesOutWhenTheyAreNotImported) {
  RecordingStore recording;
  const MobileDataFolder folder{mobileFixture("library")};
  const MobileImportOptions options{.importPlans = false, .importMarkers = true, .importPictures = false};
  const auto result = runTask(importMobileDataSet(folder, dataSet("library/data"), options, {},
                                                  MobileImportSummary{.folders = 2, .plans = 3, .markers = 5},
                                                  recording.store()));
  EXPECT_EQ(result.picturesCopied, 0);
  EXPECT_EQ(recording.sidQueries, std::vector<OrvaneUserDataKind>{OrvaneUserDataKind::marker});
  ASSERT_EQ(recording.batches.size(), 1u);
  for (const auto& marker : recording.batches[0].second) {
    EXPECT_FALSE(nlohmann::json::parse(marker.json).contains("pictures"));
  }
}

// The bulk set has more than one report step and more than one batch in it, which the small
// library cannot show.
TEST(MobileImportRun, ReportsProgressEveryHundredRecordsAndWritesBatchesOfFiveHundred) {
  const MobileDataFolder folder{mobileFixture("bulk")};
  {
    RecordingStore recording;
    std::vector<std::pair<int, int>> reports;
    const MobileImportOptions plansOnly{.importPlans = true, .importMarkers = false, .importPictures = true};
    (void)runTask(importMobileDataSet(
        folder, dataSet("bulk"), plansOnly, [&](int done, int total) { reports.emplace_back(done, total); },
        MobileImportSummary{.folders = 3, .plans = 250, .markers = 1234}, recording.store()));
    // The total is 3 folders + 250 plans = 253; the 1234 markers are not chosen and do not count.
    // The last report comes at the end although 253 is no multiple of a hundred.
    EXPECT_EQ(reports, (std::vector<std::pair<int, int>>{{100, 253}, {200, 253}, {253, 253}}));
    EXPECT_EQ(recording.sidQueries, std::vector<OrvaneUserDataKind>{OrvaneUserDataKind::plan});
  }
  RecordingStore recording;
  const MobileImportOptions markersOnly{.importPlans = false, .importMarkers = true, .importPictures = true};
  const auto result = runTask(importMobileDataSet(folder, dataSet("bulk"), markersOnly, {},
                                                  MobileImportSummary{.folders = 3, .plans = 250, .markers = 1234},
                                                  recording.store()));
  EXPECT_EQ(result.markersImported, 1234);
  // The remainder, 1234 - 2 * 500 = 234, has to be flushed after the loop over the records.
  EXPECT_EQ(recording.batchSizes(OrvaneUserDataKind::marker), (std::vector<std::size_t>{500, 500, 234}));
}

// There is no rollback: the two folders were already written when a marker field throws. The
// markers read before it are lost, since their batch had not been written yet.
TEST(MobileImportRun, ADamagedFieldEndsTheRunAndKeepsWhatWasWritten) {
  RecordingStore recording;
  EXPECT_THROW((void)runTask(importMobileDataSet({mobileFixture("damaged_field")}, dataSet("damaged_field"), {}, {},
                                                 MobileImportSummary{.folders = 2, .markers = 3}, recording.store())),
               std::out_of_range);
  EXPECT_EQ(recording.batchSizes(OrvaneUserDataKind::plan), std::vector<std::size_t>{2});
  EXPECT_TRUE(recording.batchSizes(OrvaneUserDataKind::marker).empty());
}

TEST(MobileImportRun, WritesIntoTheUserDataStoreAndFindsItThereTheNextTime) {
  UserDataSyncService& service = userDataSyncService();
  // A marker deleted here is not brought back.
  runTask(service.saveUserDataItem(R"({"title":"gone"})", OrvaneUserDataKind::marker, "marker-0002"));
  runTask(service.deleteUserDataItem(OrvaneUserDataKind::marker, "marker-0002"));
  const MobileDataFolder folder{mobileFixture("library")};
  const auto summary = runTask(analyseMobileDataSet(folder, dataSet("library/data")));
  // The deleted marker still counts as present, which is what keeps the import from creating it
  // again.
  EXPECT_EQ(summary.markersPresent, 1);
  const auto result = runTask(importMobileDataSet(folder, dataSet("library/data"), {}, {}, summary));
  // Of 5 markers one is skipped and one is present, which leaves 3.
  EXPECT_EQ(result.markersImported, 3);
  // Both folders and two of the three plans; the third plan is skipped.
  EXPECT_EQ(result.foldersImported + result.plansImported, 4);
  UserDataStore& store = *runTask(service.getUserDataStore());
  const auto stored = readStoredItem(store, OrvaneUserDataKind::plan, "planAAA-0003");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(nlohmann::json::parse(stored->data)["title"], "Milky Way over the bay");
  const auto again = runTask(analyseMobileDataSet(folder, dataSet("library/data")));
  EXPECT_EQ(again.foldersPresent, 2);
  // The skipped plan was not stored, so it is still not present.
  EXPECT_EQ(again.plansPresent, 2);
  // The marker without a sid is never found again.
  EXPECT_EQ(again.markersPresent, 3);
}

}  // namespace
}  // namespace orvane::user_data
