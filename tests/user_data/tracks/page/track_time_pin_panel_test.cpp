/*
 * Runs a time pin panel against the process-wide planning context and track index and checks what
 * reaches the stored track. Tests store tracks of their own and point a panel at one; a change of
 * planning time is then applied later from the event loop, not inside the call that made it.
 * Stored results are therefore read after waiting for the panel to settle, or after a pump when
 * nothing should happen. Both singletons outlive a test, so teardown deletes the tracks and clears
 * the planning time.
 */
#include "user_data/tracks/page/track_time_pin_panel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/context/planning_context.h"
#include "platform/core/microtask_queue.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/track_index.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using orvane::testing::runTask;

// Both are milliseconds, while a track's duration is in microseconds, hence the factor 1000
// wherever kHour is compared with one.
constexpr std::int64_t kStart = 1'700'000'000'000;
constexpr std::int64_t kHour = 3'600'000;

base::DateTime at(std::int64_t ms) { return base::DateTime::fromMillisecondsSinceEpoch(ms, true).toLocal(); }

// A stored two-hour flight in time mode absolute, or an untimed path placed
// at kStart with a one-hour duration.
class TrackTimePinPanelTest : public ::testing::Test {
 protected:
  // Reloads the index after saving, because the panel and held() look tracks up there. The id is
  // remembered for teardown.
  void store(const std::string& id, bool untimed) {
    json document = {{"t", "Pinned"}, {"s", json::array({json::array({46.0, 7.0}), json::array({46.1, 7.0})})},
                     {"os", kStart}, {"oe", kStart + 2 * kHour}, {"k", 0}, {"n", 2}};
    if (untimed) {
      document["tm"] = 2;
      document["so"] = kStart;
      document["du"] = kHour * 1000;
    }
    runTask(userDataSyncService().saveUserDataItem(document.dump(), OrvaneUserDataKind::track, id));
    runTask(trackIndex().load());
    ids.push_back(id);
  }
  void TearDown() override {
    for (const auto& id : ids) {
      if (trackIndex().findTrack(id)) runTask(trackIndex().deleteTrack(id));
    }
    // The context is shared by the process, so a time left here would be the starting state of the
    // next test.
    common::context::PlanningContext::instance().clearPlanningTime();
  }
  static void pump() {
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
  }
  // Pumps on each poll because qWaitFor processes Qt events but knows nothing of the microtask
  // queue. Gives false if the condition still fails after 5000 ms.
  static bool waitFor(const std::function<bool()>& done) {
    return QTest::qWaitFor([&] {
      pump();
      return done();
    }, 5000);
  }
  static void plan(std::int64_t ms) { common::context::setPlanningTime(at(ms), false); }
  // Looks the track up anew and returns a copy, so a poll sees the latest stored state. The id
  // must be in the index, since the result is dereferenced unchecked.
  Track held(const std::string& id) const { return *trackIndex().findTrack(id); }

  std::vector<std::string> ids;
};

TEST_F(TrackTimePinPanelTest, ManyPlanningChangesApplyOnceWithTheLastTime) {
  store("pinpanel01", false);
  TrackTimePinPanel panel("pinpanel01");
  panel.pinStart();
  EXPECT_EQ(panel.pinEdge(), TrackTimePinEdge::start);
  EXPECT_EQ(panel.hintKey(), "trk_time_set_start");
  EXPECT_EQ(common::context::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(), kStart);
  // Lets the work begun by pinStart settle first, otherwise it could be counted among the
  // applications measured below.
  ASSERT_TRUE(waitFor([&] { return !panel.applying(); }));
  const int before = panel.applicationsStarted();
  // Nothing is pumped between the ten changes, so they collapse into one application. The last is
  // kStart + 10 × 60,000 ms, the 600,000 awaited below.
  for (int i = 1; i <= 10; ++i) plan(kStart + i * 60'000);
  ASSERT_TRUE(waitFor([&] { return held("pinpanel01").overrideStart == kStart + 600'000 && !panel.applying(); }));
  EXPECT_EQ(panel.applicationsStarted(), before + 1);

  // The end edge keeps the span: the start moves two hours before the time.
  panel.selectEdge(TrackTimePinEdge::end);
  EXPECT_EQ(panel.hintKey(), "trk_time_set_end");
  plan(kStart + 10 * kHour);
  // Ends pinning before the loop has run: the edge is gone at once, yet the change just planned
  // must still be applied, giving 10 h − 2 h = 8 h after kStart.
  panel.finishPinning();
  EXPECT_FALSE(panel.pinEdge());
  ASSERT_TRUE(waitFor([&] { return held("pinpanel01").overrideStart == kStart + 8 * kHour && !panel.applying(); }));

  runTask(panel.resetTime());
  EXPECT_FALSE(held("pinpanel01").overrideStart);
  EXPECT_EQ(common::context::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(), kStart);
}

TEST_F(TrackTimePinPanelTest, UntimedEndSetsTheDurationOnlyAfterTheStart) {
  store("pinpanel02", true);
  TrackTimePinPanel panel("pinpanel02");
  panel.selectEdge(TrackTimePinEdge::end);
  EXPECT_EQ(panel.pinEdge(), TrackTimePinEdge::end);
  plan(kStart - kHour);  // before its start: nothing changes
  panel.finishPinning();
  ASSERT_TRUE(waitFor([&] { return !panel.applying(); }));
  EXPECT_EQ(held("pinpanel02").durationMicroseconds, kHour * 1000);
  // Finishing ended the pin, so the edge has to be chosen again. The duration then becomes the
  // planning time minus the start, 3 h or 10,800,000,000 µs.
  panel.selectEdge(TrackTimePinEdge::end);
  plan(kStart + 3 * kHour);
  panel.finishPinning();
  ASSERT_TRUE(waitFor([&] { return held("pinpanel02").durationMicroseconds == 3 * kHour * 1000; }));
}

TEST_F(TrackTimePinPanelTest, AnotherTrackDropsPendingWorkAndEndsPinning) {
  store("pinpanel03", false);
  store("pinpanel04", false);
  TrackTimePinPanel panel("pinpanel03");
  panel.pinStart();
  ASSERT_TRUE(waitFor([&] { return !panel.applying(); }));
  plan(kStart + kHour);  // scheduled, not yet applied
  EXPECT_TRUE(panel.hasPendingWork());
  const int started = panel.applicationsStarted();
  panel.setTrackId("pinpanel04");
  EXPECT_FALSE(panel.pinEdge());
  EXPECT_FALSE(panel.hasPendingWork());
  // Gives dropped work the chance to run; the unchanged count shows that it was really cancelled,
  // not just late.
  pump();
  EXPECT_EQ(panel.applicationsStarted(), started);
  // Excludes only the dropped hour, leaving open whether pinning itself wrote an override to this
  // track.
  EXPECT_NE(held("pinpanel03").overrideStart, kStart + kHour);
  EXPECT_FALSE(held("pinpanel04").overrideStart);
}

TEST_F(TrackTimePinPanelTest, SeekAndEdgesNeedAResolvedTime) {
  store("pinpanel05", false);
  TrackTimePinPanel panel("pinpanel05");
  ASSERT_TRUE(panel.span());
  EXPECT_EQ(*panel.span(), std::pair(kStart, kStart + 2 * kHour));
  struct Case {
    double f;
    std::int64_t ms;
  };
  // Fractions outside 0 to 1 are clamped to the ends of the span; 0.5 of two hours is one hour
  // after kStart.
  for (const Case& c : std::vector<Case>{{-1, kStart}, {0.5, kStart + kHour}, {2, kStart + 2 * kHour}}) {
    panel.seekFraction(c.f);
    // A seek only schedules its time, so the pending value is read here, not the current one.
    EXPECT_EQ(common::context::PlanningContext::instance().pendingPlanningTime()->millisecondsSinceEpoch(), c.ms) << c.f;
  }
  common::context::PlanningContext::instance().schedulePlanningTime(std::nullopt);

  // Without a track there is no span to pin, so both calls leave the edge empty and do not fail.
  TrackTimePinPanel unknown("no-such-track");
  unknown.selectEdge(TrackTimePinEdge::end);
  unknown.pinStart();
  EXPECT_FALSE(unknown.pinEdge());
  EXPECT_FALSE(unknown.span());
}

}  // namespace
}  // namespace orvane::user_data
