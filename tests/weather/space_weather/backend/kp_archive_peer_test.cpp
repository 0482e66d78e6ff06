/*
 * Drives a GeomagneticActivityStore against a real backend peer and checks which archive years it
 * loads, skips or refuses. A test posts its rows with store(), runs ensureArchiveYears() to its
 * end, then reads the days back with dayRecordFor(). The fixture notes the path of each created
 * row, and TearDown() deletes those paths, since rows left on a shared peer would show up in the
 * next test. The store's clock is a fixture member, so a test moves time without waiting.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/backend/backend_settings.h"
#include "platform/core/http_client.h"
#include "platform/core/preferences.h"
#include "support/backend_peer.h"
#include "support/local_http_server.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "weather/space_weather/geomagnetic_activity_store.h"

namespace orvane::weather {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// A GFZ archive line of one day with every Kp slot at `kp`.
std::string archiveLine(int month, int day, const std::string& kp, int year = 2024) {
  char date[16];
  std::snprintf(date, sizeof date, "%04d %02d %02d", year, month, day);
  std::string line(160, ' ');
  line.replace(0, 10, date);
  // Kp values are right-aligned: slot j ends just before column 39 + 7 * j. "4.000" in slot 0
  // fills columns 34 to 38, and in slot 7 columns 83 to 87. Replacing as many characters as are
  // written keeps the later columns in place.
  for (std::size_t j = 0; j < 8; ++j) line.replace(39 + 7 * j - kp.size(), kp.size(), kp);
  line.replace(132, 2, "12");
  return line;
}

// The Kp archive against the backend peer: the rows are stored with the
// master key, as the deployment's archive job stores them.
// Run directly, the suite's tests share one peer: each removes its rows again.
class KpArchivePeerTest : public orvane::testing::BackendPeerTest {
 protected:
  void TearDown() override {
    for (const std::string& row : stored_) {
      const platform::HttpResponse removed = runTask(platform::HttpClient{}.del(peer().baseUrl() + row, masterHeaders()));
      // EXPECT rather than ASSERT, so that one failed delete does not keep the remaining rows on
      // the peer.
      EXPECT_EQ(removed.status, 200) << row << ": " << removed.body;
    }
    BackendPeerTest::TearDown();
  }

  platform::HttpHeaders masterHeaders() const {
    return {{"X-Parse-Application-Id", peer().applicationId()},
            {"X-Parse-Master-Key", peer().masterKey()},
            {"Content-Type", "application/json"}};
  }

  // Call it from the test body. The path is noted only after a 201 answer, so TearDown() never
  // asks for a row that was not created. A failed ASSERT leaves this function only; the calling
  // test runs on.
  void store(const std::string& className, const json& row) {
    const platform::HttpResponse created = runTask(
        platform::HttpClient{}.post(peer().baseUrl() + "/classes/" + className, row.dump(), masterHeaders()));
    ASSERT_EQ(created.status, 201) << created.body;
    stored_.push_back("/classes/" + className + "/" + json::parse(created.body).at("objectId").get<std::string>());
  }

  // Paths below the peer's base URL, in order of creation.
  std::vector<std::string> stored_;

  // Declared before store_, whose clock callback reads it on each call; a test that changes now_
  // changes the store's time at once.
  base::DateTime now_ = base::DateTime::utc(2026, 6, 1, 12);
  GeomagneticActivityStore store_{[this] { return now_; }};
};

TEST_F(KpArchivePeerTest, YearsWithinTheArchiveRangeLoadFromDataOrFile) {
  orvane::testing::LocalHttpServer files;  // the backend's file host
  platform::Preferences::instance().setString(common::kBackendFileHostKey,
                                              files.baseUrl().substr(std::string("http://").size()));
  files.route("GET", "/kp2025.txt", {.body = archiveLine(3, 1, "4.000", 2025)});
  store("KpArchiveMeta", {{"minYear", 2023}, {"maxYear", 2025}, {"latestDate", "2025-12-31"}});
  store("KpArchive", {{"year", 2024}, {"data", archiveLine(3, 1, "2.333") + "\n" + archiveLine(3, 2, "1.000")}});
  store("KpArchive", {{"year", 2025}, {"file", {{"url", files.url("/kp2025.txt")}}}});
  // 2023 lies within the range but its row has empty text and no file, which is the case that must
  // be logged below.
  store("KpArchive", {{"year", 2023}, {"data", ""}});

  int notifications = 0;
  const auto listening = store_.addListener([&] { ++notifications; });
  orvane::testing::LogCapture logs;
  runTask(store_.ensureArchiveYears({2022, 2023, 2024, 2025}));
  ASSERT_TRUE(store_.archiveYears());
  EXPECT_EQ(*store_.archiveYears(), (KpArchiveYears{2023, 2025}));
  // Two days come from the 2024 text and one from the 2025 file.
  EXPECT_EQ(store_.archiveDays().size(), 3u) << "2022 lies outside the range; 2023 has no text";
  EXPECT_TRUE(logs.contains("[aurora_cal] Kp archive 2023: the year holds neither data nor a file"));
  const auto day = store_.dayRecordFor({2024, 3, 1});
  ASSERT_TRUE(day);
  EXPECT_EQ(day->kp[0], 2.333);
  EXPECT_EQ(day->dailyAp, 12);
  const auto fromFile = store_.dayRecordFor({2025, 3, 1});
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(fromFile->kp[7], 4.0);
  EXPECT_EQ(files.requestCount("/kp2025.txt"), 1u);

  // Past years load once per process.
  runTask(store_.ensureArchiveYears({2024, 2025}));
  EXPECT_EQ(files.requestCount("/kp2025.txt"), 1u);
  // The listener may be called later from the run loop, so the test turns the loop until a call
  // arrives or thirty seconds pass.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] { return notifications >= 1; }, std::chrono::seconds(30)));
}

TEST_F(KpArchivePeerTest, AFileOutsideTheBackendsHostsIsNotDownloaded) {
  orvane::testing::LocalHttpServer elsewhere;  // named by the row, not one of the backend's hosts
  elsewhere.route("GET", "/kp2021.txt", {.body = archiveLine(3, 1, "5.000", 2021)});
  store("KpArchiveMeta", {{"minYear", 2021}, {"maxYear", 2021}, {"latestDate", "2021-12-31"}});
  // The query carries a made-up key, so the log check below can tell whether the address is
  // written without its query.
  store("KpArchive", {{"year", 2021}, {"file", {{"url", elsewhere.url("/kp2021.txt?key=s3cret")}}}});

  orvane::testing::LogCapture logs;
  runTask(store_.ensureArchiveYears({2021}));
  EXPECT_TRUE(store_.archiveDays().empty());
  EXPECT_TRUE(elsewhere.requests().empty());
  EXPECT_TRUE(logs.contains("[aurora_cal] Kp archive 2021: the file " + elsewhere.url("/kp2021.txt") + " is not"));
  for (const std::string& line : logs.lines()) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

TEST_F(KpArchivePeerTest, WithoutAMetaRowTheYearsUpToThisYearAreAsked) {
  store("KpArchive", {{"year", 2026}, {"data", archiveLine(1, 5, "3.000", 2026)}});
  store("KpArchive", {{"year", 1931}, {"data", archiveLine(1, 5, "3.000", 1931)}});
  // With the clock in June 2026, 1931 is too early and 2027 lies ahead. The 1931 row does exist on
  // the peer, so its absence below comes from the year limit and not from a lack of data.
  runTask(store_.ensureArchiveYears({1931, 2026, 2027}));
  EXPECT_FALSE(store_.archiveYears()) << "the range stays unknown and is asked again";
  EXPECT_TRUE(store_.dayRecordFor({2026, 1, 5}));
  EXPECT_FALSE(store_.dayRecordFor({1931, 1, 5})) << "before 1932";
  // This year is loaded again after an hour, with the row's newer text.
  store("KpArchive", {{"year", 2026}, {"data", archiveLine(1, 6, "5.000", 2026)}});
  now_ = now_ + base::Duration::minutes(30);
  runTask(store_.ensureArchiveYears({2026}));
  // Only thirty minutes have passed, so the second 2026 row is not fetched yet and 6 January stays
  // unknown.
  EXPECT_FALSE(store_.dayRecordFor({2026, 1, 6}));
}

}  // namespace
}  // namespace orvane::weather
