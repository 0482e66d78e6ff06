#include "aerospace/aircraft/viewfinder_aircraft_feed.h"

#include <gtest/gtest.h>

namespace orvane::aerospace {
namespace {

LiveAircraftSnapshot snapshotOf(std::vector<std::string> ids, std::int64_t atMs) {
  LiveAircraftSnapshot snapshot;
  for (std::string& id : ids) snapshot.aircraft.push_back({.id = std::move(id), .latitude = 47.0, .longitude = 8.0});
  snapshot.time = base::DateTime::fromMillisecondsSinceEpoch(atMs, true);
  return snapshot;
}

class ViewfinderAircraftFeedTest : public ::testing::Test {
 protected:
  void TearDown() override {
    stopViewfinderAircraftFeed(feed);
    viewfinderAircraftList().items.clear();
  }

  LiveAircraftFeed feed;
};

TEST_F(ViewfinderAircraftFeedTest, StoppingWithoutAStartChangesNothing) {
  const int revision = viewfinderAircraftList().revision.value();
  stopViewfinderAircraftFeed(feed);
  stopViewfinderAircraftFeed(feed);
  EXPECT_TRUE(viewfinderAircraftList().items.empty());
  EXPECT_EQ(viewfinderAircraftList().revision.value(), revision);
}

TEST_F(ViewfinderAircraftFeedTest, TheOverlayCopiesTheFeedUntilStopped) {
  startViewfinderAircraftOverlay(feed);
  EXPECT_TRUE(feed.holds(AircraftLiveConsumer::overlay));
  const int started = viewfinderAircraftList().revision.value();

  feed.publish(snapshotOf({"a1", "b2"}, 1000));
  ASSERT_EQ(viewfinderAircraftList().items.size(), 2u);
  EXPECT_EQ(viewfinderAircraftList().revision.value(), started + 1);
  ASSERT_TRUE(viewfinderAircraftFeedState().pollTimer);
  EXPECT_TRUE(viewfinderAircraftFeedState().pollTimer->isActive());
  EXPECT_EQ(viewfinderAircraftFeedState().pollTimer->interval(), 2000);

  feed.acquire(AircraftLiveConsumer::map);
  stopViewfinderAircraftFeed(feed);
  EXPECT_TRUE(viewfinderAircraftList().items.empty());
  EXPECT_EQ(viewfinderAircraftList().revision.value(), started + 2) << "emptied once";
  EXPECT_FALSE(feed.holds(AircraftLiveConsumer::overlay));
  EXPECT_TRUE(feed.holds(AircraftLiveConsumer::map)) << "only the overlay's slot is given back";
  EXPECT_EQ(viewfinderAircraftFeedState().lastSnapshot, LiveAircraftSnapshot{});
  EXPECT_FALSE(viewfinderAircraftFeedState().pollTimer);

  // Deliveries after the stop reach nobody.
  feed.publish(snapshotOf({"c3"}, 2000));
  EXPECT_TRUE(viewfinderAircraftList().items.empty());
  stopViewfinderAircraftFeed(feed);
  EXPECT_EQ(viewfinderAircraftList().revision.value(), started + 2);
}

}  // namespace
}  // namespace orvane::aerospace
