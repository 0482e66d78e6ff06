#include "common/context/planning_place.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThreadPool>

#include <cmath>
#include <limits>
#include <optional>

#include "common/context/location_service.h"
#include "common/context/planning_context.h"
#include "common/context/planning_dates.h"
#include "common/context/sky_body_positions.h"
#include "common/context/sun_event_timeline.h"
#include "common/context/planning_test_support.h"
#include "platform/core/microtask_queue.h"
#include "astronomy/time_zones/services/selected_time_zone.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"

namespace orvane::common {
namespace {

using base::DateTime;
using testing::dayWith;
using testing::FakeDayComputer;
using testing::FakeSkyComputer;
using testing::ordinarySunList;

// The place of a planning context whose computations are replaced.
class PlanningPlaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlanningContext::instance().place().setValue(std::nullopt);
    LocationService::instance().deviceLatitude = 0;
    LocationService::instance().deviceLongitude = 0;
    platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
    context.applyPlanningTime(DateTime::utc(2024, 1, 1, 20));
  }
  void TearDown() override {
    // Let the timeline recomputes started by the test end before the fakes go.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    platform::drainMicrotasks();
    platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
    PlanningContext::instance().place().setValue(std::nullopt);
  }

  orvane::testing::ScopedTimeZone zone{"UTC"};
  FakeSkyComputer sky{true};
  FakeDayComputer days{[](const SunEventDayRequest&, std::size_t) { return dayWith(ordinarySunList()); }};
  PlanningContext context{testing::fakeComputations(sky, days)};
  SkyBodyPositions& positions = context.skyBodyPositions();
  SunEventTimeline& timeline = context.sunEventTimeline();
  LocationService& service = LocationService::instance();
};

TEST_F(PlanningPlaceTest, MovingThePlaceResetsPublishesThenMovesTheSkyAndTheTimelineInThatOrder) {
  service.skyBrightness = 21.5;
  const std::int64_t requests = positions.refreshRequests();
  const std::int64_t generation = timeline.generation();
  struct Seen {
    std::optional<double> skyBrightness;
    double positionsLatitude;
    double timelineLatitude;
    std::int64_t refreshRequests;
  };
  std::optional<Seen> seen;
  auto listener = context.place().addListener([&] {
    seen = Seen{service.skyBrightness, positions.latitude(), timeline.latitude(), positions.refreshRequests()};
  });

  context.setPlanningLocation(GeoPoint{27.7172, 85.324});  // Kathmandu

  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->skyBrightness, std::nullopt) << "the sky brightness is reset first";
  EXPECT_NE(seen->positionsLatitude, 27.7172) << "the positions move after the place is published";
  EXPECT_NE(seen->timelineLatitude, 27.7172);
  EXPECT_EQ(seen->refreshRequests, requests);

  EXPECT_EQ(context.place().value(), (GeoPoint{27.7172, 85.324}));
  EXPECT_DOUBLE_EQ(positions.latitude(), 27.7172);
  EXPECT_DOUBLE_EQ(positions.longitude(), 85.324);
  EXPECT_DOUBLE_EQ(timeline.latitude(), 27.7172);
  EXPECT_GT(positions.refreshRequests(), requests);
  // The place's zone is selected at once, so the timeline's day is the one
  // there: 20:00 UTC on 1 January is already the 2nd in Nepal.
  EXPECT_NE(platform::SelectedTimeZone::instance().displayZoneStatus(), platform::EphemerisTimezoneStatus::device);
  EXPECT_EQ(timeline.date(), planningWallClock(DateTime::utc(2024, 1, 1, 20)));
  EXPECT_EQ(timeline.date().day(), 2);
  EXPECT_GT(timeline.generation(), generation);
  EXPECT_EQ(service.deviceLatitude, 0) << "the location service itself is not moved";
}

TEST_F(PlanningPlaceTest, OnlyValidPointsAreAccepted) {
  struct Case {
    GeoPoint point;
    bool valid;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {{90.0, -180.0}, true}, {{-90.0, 180.0}, true}, {{90.0001, 0}, false},
      {{0, 180.0001}, false}, {{0, nan}, false},      {{inf, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isValidLatLng(c.point), c.valid) << c.point.latitude << "," << c.point.longitude;
    context.place().setValue(GeoPoint{1, 1});
    const std::int64_t requests = positions.refreshRequests();
    const std::int64_t generation = timeline.generation();
    context.setPlanningLocation(c.point);
    if (c.valid) {
      EXPECT_EQ(context.place().value(), c.point);
    } else {
      EXPECT_EQ(context.place().value(), (GeoPoint{1, 1}));
      EXPECT_EQ(positions.refreshRequests(), requests);
      EXPECT_EQ(timeline.generation(), generation);
    }
  }
  EXPECT_FALSE(isValidLatLng(std::nullopt));
}

TEST_F(PlanningPlaceTest, TheSamePointTwiceNotifiesOnceButRecomputesTwice) {
  int notified = 0;
  auto listener = context.place().addListener([&] { ++notified; });
  context.setPlanningLocation(GeoPoint{48.1, 11.6});
  const std::int64_t generation = timeline.generation();
  context.setPlanningLocation(GeoPoint{48.1, 11.6});
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(timeline.generation(), generation + 1) << "the zone did not change the second time";
}

TEST_F(PlanningPlaceTest, CurrentAndReferenceCoordinatesFallBackInTurn) {
  EXPECT_EQ(currentLatitude(), 0) << "no place and no device position";
  service.deviceLatitude = 35.1;
  service.deviceLongitude = 139.2;
  EXPECT_EQ(currentLatitude(), 35.1);
  EXPECT_EQ(currentLongitude(), 139.2);
  PlanningContext::instance().place().setValue(GeoPoint{-33.9, 18.4});
  EXPECT_EQ(currentLatitude(), -33.9);
  EXPECT_EQ(currentLongitude(), 18.4);
  EXPECT_EQ(readReferenceLatitude(), 0) << "before the home screen's state exists";
  markHomeScreenStateCreated();
  EXPECT_EQ(readReferenceLatitude(), -33.9);
  EXPECT_EQ(readReferenceLongitude(), 18.4);
}

}  // namespace
}  // namespace orvane::common
