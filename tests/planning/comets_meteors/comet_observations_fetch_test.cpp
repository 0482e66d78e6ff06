/*
 * Checks how the observation fetch turns HTTP answers into a list, and what it notes in the
 * network log. Each test sets a route on a local server, calls fetch() for a fixed comet and
 * period, and then reads the result, the recorded request or the newest log entry. A failed
 * request gives an empty list, while a successful answer that cannot be read as a list throws
 * CometDataError.
 */
#include "planning/comets_meteors/comet_observations_fetch.h"

#include <gtest/gtest.h>

#include "common/net/network_log.h"
#include "planning/comets_meteors/core/comet_orbital_elements.h"
#include "support/local_http_server.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using base::DateTime;

class CometObservationsFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = cometServiceSettings();
    cometServiceSettings().cobsBaseUrl = server_.baseUrl();
  }
  void TearDown() override { cometServiceSettings() = saved_; }

  std::vector<CometObservation> fetch() {
    return orvane::testing::runTask(
        fetchCometObservations("12P", DateTime::utc(2024, 3, 5, 18), DateTime::utc(2024, 6, 3, 18)));
  }
  // The log is shared and may hold entries from earlier tests, so only the newest one counts. A
  // fetch must come first, as back() needs a non-empty list.
  common::NetworkLogEntry lastLogEntry() const { return common::networkLog().networkLogEntriesFor({{"comets"}}).back(); }

  orvane::testing::LocalHttpServer server_;
  CometServiceSettings saved_;
};

TEST_F(CometObservationsFetch, ReadsTheFirstPageAndLogsTheAnswer) {
  server_.route("GET", "/api/obs_list.api",
                {.body = R"({"objects":[{"obs_date":"2024-03-06 19:00:00","magnitude":"5.1"},)"
                         R"({"obs_date":"2024-03-05 19:00:00","magnitude":5.3}]})"});
  const auto observations = fetch();
  ASSERT_EQ(observations.size(), 2u);
  // The answer names the later sighting first, so 5.3 in front shows that the result is sorted by
  // time. Magnitudes are read both as text and as numbers.
  EXPECT_EQ(observations[0].magnitude, 5.3);
  ASSERT_EQ(server_.requests().size(), 1u);
  EXPECT_EQ(server_.requests()[0].path, "/api/obs_list.api");
  // The 18:00 of both times is dropped: the query asks from midnight to midnight, with the space
  // and the colon percent-encoded.
  EXPECT_EQ(server_.requests()[0].query,
            "format=json&des=12P&from_date=2024-03-05%2000%3A00&to_date=2024-06-03%2000%3A00"
            "&exclude_faint=1&page=1");
  EXPECT_TRUE(lastLogEntry().ok);
  EXPECT_EQ(lastLogEntry().note, "COBS obs HTTP 200");
}

TEST_F(CometObservationsFetch, AFailedRequestGivesNoObservationsAndALogNote) {
  server_.route("GET", "/api/obs_list.api", {.status = 500, .body = "busy"});
  EXPECT_TRUE(fetch().empty());
  EXPECT_FALSE(lastLogEntry().ok);
  EXPECT_EQ(lastLogEntry().note, "COBS obs HTTP 500");

  // The connection itself fails here, so there is no HTTP status to put in the note.
  cometServiceSettings().cobsBaseUrl = "http://127.0.0.1:1";
  EXPECT_TRUE(fetch().empty());
  EXPECT_FALSE(lastLogEntry().ok);
  EXPECT_EQ(lastLogEntry().note, "unreachable");
}

TEST_F(CometObservationsFetch, ABodyThatIsNoListFailsTheLoad) {
  server_.route("GET", "/api/obs_list.api", {.body = "<html>maintenance</html>"});
  EXPECT_THROW(fetch(), CometDataError);
}

}  // namespace
}  // namespace orvane::planning
