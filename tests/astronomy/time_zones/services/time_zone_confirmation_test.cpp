#include <gtest/gtest.h>

#include <QCoroTask>
#include <QCoroTimer>
#include <QTimer>
#include <chrono>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "astronomy/time_zones/services/time_zone_confirmation.h"
#include "astronomy/time_zones/services/ports.h"
#include "platform/core/qt_zone_rules.h"
#include "support/log_capture.h"
#include "support/task_runner.h"
#include "astronomy/time_zones/scoped_zone_tree.h"

namespace orvane::astro {
namespace {

using base::Duration;
using Status = platform::EphemerisTimezoneStatus;

// Until the generated tree is linked in, the fixed-offset bands are the zones:
// (0, 0) lies far from any band border, (0, 7.46) within 5 km of the one at
// longitude 7.5.
constexpr double kInlandLng = 0.0;
constexpr double kBorderLng = 7.46;

// A network service whose answers the test releases one by one: each request
// waits on a timer that only the test's answer() brings forward.
class FakeNetworkService {
 public:
  struct Request {
    double latitude = 0;
    double longitude = 0;
    QTimer release;
    std::optional<std::string> answer;
  };

  TimeZoneConfirmation::NetworkZoneLookup lookup() {
    return [this](double lat, double lng) -> QCoro::Task<std::optional<std::string>> {
      auto& request = *requests.emplace_back(std::make_unique<Request>());
      request.latitude = lat;
      request.longitude = lng;
      request.release.setSingleShot(true);
      request.release.start(std::chrono::hours(1));
      co_await request.release;
      if (request.answer == "throw") throw std::runtime_error("connection reset");
      co_return request.answer;
    };
  }
  void answer(std::size_t index, std::optional<std::string> name) {
    requests.at(index)->answer = std::move(name);
    requests.at(index)->release.start(0);
  }

  std::vector<std::unique_ptr<Request>> requests;
};

using orvane::testing::runTask;

class TimeZoneConfirmationTest : public ::testing::Test {
 protected:
  void TearDown() override { timeZonesGeodataPort.clear(); }

  // Without a tree the fixed-offset bands are the only zones, with their
  // borders at known longitudes.
  testing::ScopedZoneTree noTree{nullptr, nullptr};

  platform::SelectedTimeZone selection{platform::systemZoneRules()};
  TimeZoneConfirmation confirmation{selection};
  FakeNetworkService network;
};

TEST_F(TimeZoneConfirmationTest, APlaceAwayFromBordersIsConfirmedOfflineAlone) {
  timeZonesGeodataPort.fill({network.lookup()});
  EXPECT_TRUE(runTask(confirmation.confirmTimeZoneAt(0.0, kInlandLng)));
  EXPECT_EQ(selection.displayZoneName(), "Etc/GMT");
  EXPECT_EQ(selection.displayZoneStatus(), Status::mapperConfirmed);
  EXPECT_FALSE(runTask(confirmation.confirmTimeZoneAt(0.0, kInlandLng))) << "nothing changes the second time";
  EXPECT_TRUE(network.requests.empty());
  EXPECT_EQ(confirmation.confirmGeneration(), 2);
}

TEST_F(TimeZoneConfirmationTest, ABorderPlaceIsSelectedAtOnceThenConfirmedByTheNetwork) {
  timeZonesGeodataPort.fill({network.lookup()});
  QCoro::Task<bool> task = confirmation.confirmTimeZoneAt(0.0, kBorderLng);
  EXPECT_EQ(selection.displayZoneName(), "Etc/GMT") << "selected before the network answers";
  EXPECT_EQ(selection.displayZoneStatus(), Status::mapperUnconfirmed);
  ASSERT_EQ(network.requests.size(), 1u);
  EXPECT_EQ(network.requests[0]->longitude, kBorderLng);

  network.answer(0, "Africa/Lagos");
  EXPECT_TRUE(runTask(std::move(task)));
  EXPECT_EQ(selection.displayZoneName(), "Africa/Lagos");
  EXPECT_EQ(selection.displayZoneStatus(), Status::networkConfirmed);

  // Within 100 m of the last check the network is not asked again, and the
  // offline answer replaces the network's.
  EXPECT_TRUE(runTask(confirmation.confirmTimeZoneAt(0.0005, kBorderLng)));
  EXPECT_EQ(network.requests.size(), 1u);
  EXPECT_EQ(selection.displayZoneName(), "Etc/GMT");
  EXPECT_EQ(selection.displayZoneStatus(), Status::mapperUnconfirmed);
}

TEST_F(TimeZoneConfirmationTest, OnlyTheNewestCallsNetworkAnswerIsApplied) {
  timeZonesGeodataPort.fill({network.lookup()});
  QCoro::Task<bool> first = confirmation.confirmTimeZoneAt(0.0, kBorderLng);
  QCoro::Task<bool> second = confirmation.confirmTimeZoneAt(1.0, kBorderLng);
  ASSERT_EQ(network.requests.size(), 2u);

  network.answer(1, "Africa/Lagos");
  EXPECT_TRUE(runTask(std::move(second)));
  network.answer(0, "Africa/Abidjan");
  EXPECT_TRUE(runTask(std::move(first))) << "its own offline selection did change";
  EXPECT_EQ(selection.displayZoneName(), "Africa/Lagos");
  EXPECT_EQ(selection.displayZoneStatus(), Status::networkConfirmed);
}

TEST_F(TimeZoneConfirmationTest, TheOfflineAnswerStandsWithoutAUsefulNetworkAnswer) {
  // No service: nothing to wait for.
  EXPECT_TRUE(runTask(confirmation.confirmTimeZoneAt(0.0, kBorderLng)));
  EXPECT_EQ(selection.displayZoneStatus(), Status::mapperUnconfirmed);

  timeZonesGeodataPort.fill({network.lookup()});
  double latitude = 1.0;
  for (const std::optional<std::string>& answer :
       {std::optional<std::string>{}, std::optional<std::string>{""}, std::optional<std::string>{"throw"}}) {
    orvane::testing::LogCapture log;
    QCoro::Task<bool> task = confirmation.confirmTimeZoneAt(latitude, kBorderLng);
    latitude += 1.0;
    network.answer(network.requests.size() - 1, answer);
    EXPECT_FALSE(runTask(std::move(task)));
    EXPECT_EQ(selection.displayZoneName(), "Etc/GMT");
    EXPECT_EQ(selection.displayZoneStatus(), Status::mapperUnconfirmed);
    EXPECT_EQ(log.contains("connection reset"), answer == "throw");
  }
}

TEST_F(TimeZoneConfirmationTest, ANetworkNameOutsideTheDatabaseShowsDeviceTime) {
  timeZonesGeodataPort.fill({network.lookup()});
  QCoro::Task<bool> task = confirmation.confirmTimeZoneAt(0.0, kBorderLng);
  network.answer(0, "Mars/Olympus_Mons");
  orvane::testing::LogCapture log;
  EXPECT_TRUE(runTask(std::move(task)));
  EXPECT_EQ(selection.displayZoneStatus(), Status::device);
  EXPECT_TRUE(log.contains("Mars/Olympus_Mons"));
}

TEST_F(TimeZoneConfirmationTest, ANonFiniteLongitudeFailsBeforeAnythingChanges) {
  timeZonesGeodataPort.fill({network.lookup()});
  EXPECT_THROW(runTask(confirmation.confirmTimeZoneAt(0.0, std::numeric_limits<double>::quiet_NaN())),
               std::invalid_argument);
  EXPECT_EQ(selection.displayZoneStatus(), Status::device);
  EXPECT_EQ(selection.displayZoneRevision(), 0);
  EXPECT_TRUE(network.requests.empty());
}

TEST_F(TimeZoneConfirmationTest, HasMovedSinceZoneCheckRemembersPlacesAtLeast100MetresApart) {
  EXPECT_TRUE(confirmation.hasMovedSinceZoneCheck(48.0, 11.0)) << "nothing remembered yet";
  EXPECT_FALSE(confirmation.hasMovedSinceZoneCheck(48.0008, 11.0)) << "89 m north";
  EXPECT_TRUE(confirmation.hasMovedSinceZoneCheck(48.0, 11.0014)) << "104 m east";
  EXPECT_FALSE(confirmation.hasMovedSinceZoneCheck(48.0008, 11.0014)) << "measured from the new place";
}

TEST(ApplyLongitudeOffsetZone, WholeHoursUpToFourteenEast) {
  platform::SelectedTimeZone selection{platform::systemZoneRules()};
  struct Case {
    double longitude;
    int hours;
  };
  for (const Case& c : {Case{187.5, 13}, Case{202.5, 14}, Case{-190.0, -12}, Case{-7.5, -1}}) {
    EXPECT_TRUE(applyLongitudeOffsetZone(selection, c.longitude));
    EXPECT_EQ(selection.displayZoneFixedOffset(), Duration::hours(c.hours)) << c.longitude;
    EXPECT_EQ(selection.displayZoneStatus(), Status::longitudeFallback);
  }
  const std::int64_t revision = selection.displayZoneRevision();
  EXPECT_FALSE(applyLongitudeOffsetZone(selection, -8.0)) << "-8 degrees is the same -1 hour";
  EXPECT_THROW(applyLongitudeOffsetZone(selection, std::numeric_limits<double>::infinity()), std::invalid_argument);
  EXPECT_EQ(selection.displayZoneRevision(), revision);
}

}  // namespace
}  // namespace orvane::astro
