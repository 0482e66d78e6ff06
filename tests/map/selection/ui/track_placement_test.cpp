// The track tool that the ephemeris page embeds: the placement header with
// the object's sight chip over the track's time panel.
#include <QLabel>

#include <nlohmann/json.hpp>

#include "common/context/planning_context.h"
#include "map/pins/home_map_pins.h"
#include "map/selection/ui/tracks/track_embed_view.h"
#include "map/selection/ui/tracks/track_kind_badge.h"
#include "map/selection/ui/tracks/track_placement_header.h"
#include "map/selection/ui/tracks/track_sight_chip.h"
#include "map/selection/ui/tracks/track_time_panel_view.h"
#include "map/selection/ui/tracks/track_time_row.h"
#include "platform/core/microtask_queue.h"
#include "selection_ui_fixture.h"
#include "support/async_test_helpers.h"
#include "support/scoped_time_zone.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/track_index.h"

namespace orvane::map {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;
using user_data::KmlAltitudeMode;
using user_data::TrackPosition;

constexpr std::int64_t kStart = 1'700'000'000'000;

// The altitude is stored whatever the mode. That lets a case give 1000 m together with
// clampToGround and show that the number is then not used.
TrackPosition positionAt(double latitude, double longitude, KmlAltitudeMode mode, std::optional<double> altitude) {
  TrackPosition position;
  position.latitude = latitude;
  position.longitude = longitude;
  position.altitudeMode = mode;
  position.altitude = altitude;
  return position;
}

// The text has up to three parts: distance, altitude and apparent size. Distance and size need a
// pin that lies away from the position; the altitude is a number in absolute mode and the passed
// word in the other modes.
TEST(TrackSightText, DistanceAltitudeAndSizeOnlyWhereTheyAreKnown) {
  const common::GeoPoint pin{46.0, 7.0};
  // 0.0899322° of latitude is 10 km on the sphere of 6371 km.
  const TrackPosition tenKmNorth = positionAt(46.0 + 10.0 / 111.19492664, 7.0, KmlAltitudeMode::absolute, 0.0);
  struct Case {
    const char* name;
    TrackPosition position;
    std::optional<common::GeoPoint> pin;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"no pin: the altitude alone", positionAt(46.1, 7.0, KmlAltitudeMode::absolute, 1000.0), std::nullopt,
       "1000 m"},
      {"no pin, clamped to the ground", positionAt(46.1, 7.0, KmlAltitudeMode::clampToGround, 1000.0), std::nullopt,
       "ground"},
      {"no pin, relative altitude reads as ground", positionAt(46.1, 7.0, KmlAltitudeMode::relativeToGround, 50.0),
       std::nullopt, "ground"},
      {"pin at 10 km: 13.6 arc minutes", tenKmNorth, pin, "10.0 km · 0 m · 13.6\u2032"},
      {"pin at the position itself: no distance", positionAt(46.0, 7.0, KmlAltitudeMode::absolute, 0.0), pin, "0 m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 39.47 acts as a length in metres: at 10'000 m it spans 0.003947 rad, which is 13.57 arc
    // minutes and reads 13.6.
    EXPECT_EQ(trackSightText(c.position, c.pin, 39.47, "ground"), c.expected);
  }
  // Far away the object is smaller than one arc minute and reads in seconds.
  const TrackPosition far = positionAt(46.0 + 200.0 / 111.19492664, 7.0, KmlAltitudeMode::absolute, 0.0);
  // 39.47 m at 200 km is about 0.68 arc minutes, or 40.7 arc seconds, which rounds to 41.
  const std::string text = trackSightText(far, pin, 39.47, "ground");
  EXPECT_TRUE(text.ends_with("41\u2033")) << text;
}

// A flight of two timed samples stored in the index.
class TrackPlacementTest : public testing::SelectionUiTest {
 protected:
  // The camera pin is shared state, and one left over would add a distance to the chip, so it is
  // cleared first. The document is saved before the index loads, so that loading picks it up.
  void SetUp() override {
    SelectionUiTest::SetUp();
    cameraPinLocation().setValue(std::nullopt);
    // In ten minutes the object climbs from 1000 to 3000 m and moves from 7.0° to 7.1° east. Half
    // way it is at 2000 m and 7.05°, which the chip test relies on.
    const json samples = json::array({json::array({46.0, 7.0, 2, 1000.0, kStart, nullptr, nullptr}),
                                      json::array({46.0, 7.1, 2, 3000.0, kStart + 600'000, nullptr, nullptr})});
    const json document = {{"t", "Evening hop"}, {"s", samples}, {"os", kStart}, {"oe", kStart + 600'000},
                           {"k", 0},             {"tm", 0},      {"n", 2},      {"vis", true}};
    runTask(user_data::userDataSyncService().saveUserDataItem(document.dump(), user_data::OrvaneUserDataKind::track,
                                                              sid));
    runTask(user_data::trackIndex().load());
  }
  // Planning time, pin and stored track outlive the fixture unless removed here. The track is
  // deleted only if it is found, and the index has to be idle before the base fixture is taken
  // down, so that none of its work runs on into the next test.
  void TearDown() override {
    common::context::PlanningContext::instance().clearPlanningTime();
    cameraPinLocation().setValue(std::nullopt);
    if (user_data::trackIndex().findTrack(sid)) runTask(user_data::trackIndex().deleteTrack(sid));
    EXPECT_TRUE(runLoopUntil([] { return user_data::trackIndex().idle(); }));
    SelectionUiTest::TearDown();
  }
  // Draining the microtasks lets listeners react before this returns, so a test can look at the
  // header right after the call.
  static void planAt(std::int64_t ms) {
    common::context::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(ms, true), false);
    platform::drainMicrotasks();
  }

  orvane::testing::ScopedTimeZone zone{"UTC"};
  std::string sid = "placement01";
};

TEST_F(TrackPlacementTest, TheChipFollowsThePlanningTimeAndTheCameraPin) {
  // 300'000 ms is half of the 600'000 ms span.
  planAt(kStart + 300'000);
  auto* header = new TrackPlacementHeader(sid, &window);
  window.show();
  // The timeline arrives later than the header. Until then a missing chip would say nothing about
  // the planning time.
  ASSERT_TRUE(runLoopUntil([&] { return header->timelineLoaded(); }));
  EXPECT_EQ(header->findChild<QLabel*>("trackPlacementTitle")->text(), "Evening hop");
  EXPECT_NE(header->findChild<TrackKindBadge*>("trackKindBadge"), nullptr);
  ASSERT_NE(header->sightChip(), nullptr) << "half way along the flight";
  EXPECT_EQ(header->sightChip()->text(), "2000 m") << "without a camera pin only the altitude";

  // The pin has the coordinates of the flight's midpoint, so the 2.0 km in the chip are the
  // object's height of 2000 m and no ground distance.
  cameraPinLocation().setValue(common::GeoPoint{46.0, 7.05});
  planAt(kStart + 300'001);
  // The chip is asked for again after each change, because the content is rebuilt and an earlier
  // pointer may no longer be valid.
  ASSERT_NE(header->sightChip(), nullptr);
  const QString seen = header->sightChip()->text();
  EXPECT_TRUE(seen.startsWith("2.0 km · 2000 m · ")) << seen.toStdString();
  header->resize(420, 80);
  QCoreApplication::processEvents();  // the rebuilt content shows on the next turn
  grabTo(header, "track_placement_header");

  // The flight ends at kStart + 600'000, so this is the first millisecond outside it.
  planAt(kStart + 600'001);
  EXPECT_EQ(header->sightChip(), nullptr) << "after the end the object is nowhere";
  planAt(kStart);
  EXPECT_NE(header->sightChip(), nullptr) << "the start itself is within the span";
  // The header follows the planning time and the pin, which TearDown resets, so it goes before
  // them.
  delete header;
}

TEST_F(TrackPlacementTest, AnUnknownTrackShowsNothingAndTheToolHoldsTheTimePanel) {
  auto* none = new TrackPlacementHeader("nosuchtrack1", &window);
  // Loading also counts as finished for an id without a track. The missing title therefore means
  // that there is no track, not that it is still to come.
  ASSERT_TRUE(runLoopUntil([&] { return none->timelineLoaded(); }));
  EXPECT_EQ(none->findChild<QLabel*>("trackPlacementTitle"), nullptr);
  delete none;

  // Two minutes into the ten-minute flight, so the planning time lies within the span.
  planAt(kStart + 120'000);
  auto* tool = new TrackEmbedView(sid, &window);
  tool->resize(420, 260);
  window.show();
  ASSERT_TRUE(runLoopUntil([&] { return tool->header()->timelineLoaded(); }));
  ASSERT_NE(tool->timePanel()->row(), nullptr);
  EXPECT_NE(tool->timePanel()->scrubber(), nullptr);
  grabTo(tool, "track_embed_view");
  delete tool;

  auto* empty = new TrackEmbedView("", &window);
  EXPECT_EQ(empty->timePanel()->row(), nullptr);
  delete empty;
}

}  // namespace
}  // namespace orvane::map
