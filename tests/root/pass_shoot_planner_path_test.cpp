// The pass shoot planner on the user's path: the station passes tool card,
// a pass card's auto-shoot button (staff only), the planner with no camera,
// with a connected camera, auto shoot on and the alert armed, and with a
// camera whose bracket drive cannot be changed; the stations' element sets
// come from a local server standing in for the catalogue's source.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "aerospace/satellites/catalogue_request_slots.h"
#include "aerospace/satellites/catalogue_sources.h"
#include "aerospace/satellites/satellite_catalogue.h"
#include "aerospace/station_transits/pass_alert.h"
#include "aerospace/station_transits/station_pass_shoot_run.h"
#include "aerospace/station_transits/ui/pass_shoot_planner.h"
#include "aerospace/station_transits/ui/station_pass_card.h"
#include "aerospace/station_transits/ui/station_passes_page.h"
#include "camera/astro_capture/astro_capture_source.h"
#include "common/backend/ports.h"
#include "common/net/network_time.h"
#include "home/front_page/ui/routes.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "support/app_start_fixture.h"
#include "support/local_http_server.h"
#include "support/recording_capture_source.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::root {
namespace {

// An element set with an epoch of today, so that SGP4 holds.
std::string elementSet(const std::string& name, const std::string& line1Tail, const std::string& line2) {
  // The epoch is a two-digit year followed by the day of the year with its fraction, where 1
  // January at 00:00 UTC is day 1. Noon on 2 January is 1.5 days after the year's start, so day is
  // 2.5 and the field ends in 002.50000000.
  const base::DateTime now = base::DateTime::now().toUtc();
  const base::DateTime yearStart = base::DateTime::utc(now.year(), 1, 1);
  const double day = 1 + (now.millisecondsSinceEpoch() - yearStart.millisecondsSinceEpoch()) / 86'400'000.0;
  char epoch[32];
  std::snprintf(epoch, sizeof epoch, "%02d%012.8f", static_cast<int>(now.year() % 100), day);
  return name + "\n" + line1Tail.substr(0, 18) + epoch + line1Tail.substr(32) + "\n" + line2 + "\n";
}

class PassShootPlannerPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 1000}; }
  // The app is started first; the user, clock, element sets and server address are then put in
  // place before a test opens the station passes.
  void SetUp() override {
    orvane::testing::AppStartTest::SetUp();
    // The fill sits in an optional so that it can begin here and end in TearDown, before the base
    // fixture takes the app down.
    staff.emplace(common::backendUserDataPort, [](auto& port) {
      port.signedInUser = [] { return std::optional(common::SignedInUser{"u1", "token", 30}); };
    });
    // A measured clock, so the planner never asks the time servers.
    common::timeSyncState().setValue(
        {common::NtpSample{base::Duration{}, base::Duration::milliseconds(30), "test"}, base::DateTime::now(),
         false});
    const std::string iss = elementSet("ISS (ZARYA)",
                                       "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990",
                                       "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671");
    const std::string css = elementSet("CSS (TIANHE)",
                                       "1 48274U 21035A   24122.50000000  .00020000  00000-0  23000-3 0  9991",
                                       "2 48274  41.4700 100.0000 0005000  90.0000 270.0000 15.60000000 12345");
    // The handlers keep copies of the texts, as they are called long after SetUp has returned.
    // Without a matching CATNR at the start of the query, the answer holds both stations.
    server.route("GET", "/NORAD/elements/gp.php", [iss, css](const orvane::testing::RecordedRequest& request) {
      std::string body = iss + css;
      if (request.query.starts_with("CATNR=25544")) body = iss;
      if (request.query.starts_with("CATNR=48274")) body = css;
      return orvane::testing::LocalHttpServer::Response{.body = body};
    });
    // The first 19 characters of an ISO 8601 time run up to the seconds, so the fraction and the
    // zone are cut off.
    const std::string ommEpoch = base::DateTime::now().toUtc().toIso8601String().substr(0, 19);
    server.route("GET", "/NORAD/elements/supplemental/sup-gp.php",
                 [ommEpoch](const orvane::testing::RecordedRequest& request) {
                   // A request for 48274 gets that number back; whatever else is asked is answered
                   // as 25544.
                   const int number = request.query.starts_with("CATNR=48274") ? 48274 : 25544;
                   return orvane::testing::LocalHttpServer::Response{
                       .body = "[{\"NORAD_CAT_ID\": " + std::to_string(number) + ", \"EPOCH\": \"" + ommEpoch + "\"}]"};
                 });
    // The address is changed before the request slots and fetches are reset, so the fetches that
    // start afresh go to the local server.
    platform::Preferences::instance().setString(aerospace::kCelestrakBaseUrlKey, server.baseUrl());
    aerospace::resetCatalogueRequestSlotsForTesting();
    aerospace::resetCatalogueFetchesForTesting();
  }
  // The alert and the shoot run are ended while the capture source is still in place, and the
  // source is taken away after them. The base fixture comes last because the steps before it still
  // work on the running app's state.
  void TearDown() override {
    orvane::testing::runTask(aerospace::disarmPassAlert());
    aerospace::stopCurrentShootRun();
    camera::activeCaptureSource().setValue(nullptr);
    common::timeSyncState().setValue({});
    aerospace::resetCatalogueFetchesForTesting();
    staff.reset();
    orvane::testing::AppStartTest::TearDown();
  }
  // One frame of the app: the test clock moves 16 ms, queued microtasks run, then Qt's events.
  // Deferred deletions are sent by hand because processEvents, called outside a running event
  // loop, leaves them in the queue.
  void pump() {
    clock.advance(std::chrono::milliseconds(16));
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void pumpFor(int frames) {
    for (int i = 0; i < frames; ++i) pump();
  }

  orvane::testing::LocalHttpServer server;
  std::optional<orvane::testing::ScopedPortFill<common::BackendUserDataPort>> staff;
};

TEST_F(PassShootPlannerPathTest, APassCardsAutoShootButtonOpensThePlanner) {
  settle();
  // The push is not awaited; the frames pumped next carry it along. Sixty of them move the test
  // clock by 960 ms.
  platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", "station_passes"}}));
  pumpFor(60);
  QWidget* tool = currentPage();
  ASSERT_NE(tool, nullptr);
  auto* passes = tool->findChild<aerospace::StationPassesPage*>(QStringLiteral("stationPassesPage"));
  ASSERT_NE(passes, nullptr);
  // The condition pumps as well as checks, because the clock stands still between frames and the
  // loading would not get on by waiting alone. Both flags must be down, so a list still being
  // refreshed is not taken as final.
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] {
        pump();
        return !passes->state().loading && !passes->state().refreshing;
      },
      std::chrono::seconds(30)));
  settle();
  ASSERT_TRUE(passes->state().passes);

  // The first card of a pass still to come: expanded, it offers auto shoot.
  aerospace::StationPassCard* card = nullptr;
  const base::DateTime now = base::DateTime::now();
  // The cast goes by the C++ type, whatever Qt's meta-object says of the card. The end of the
  // visible part is compared, not its start, so a pass already under way still counts: one that
  // ends in two minutes is taken. Once a card is found, later ones are passed over.
  for (QWidget* widget : passes->findChildren<QWidget*>()) {
    auto* candidate = dynamic_cast<aerospace::StationPassCard*>(widget);
    if (candidate && !card && candidate->pass().visibleSummary.visibleEnd.isAfter(now)) card = candidate;
  }
  ASSERT_NE(card, nullptr) << "a pass still to come is listed";
  card->setExpanded(true);
  settle();
  aerospace::PassAutoShootButton* button = nullptr;
  // The button is searched for after the card has been expanded and settled.
  for (QWidget* widget : card->findChildren<QWidget*>()) {
    if (auto* candidate = dynamic_cast<aerospace::PassAutoShootButton*>(widget)) button = candidate;
  }
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  pumpFor(40);
  settle();
  auto* planner = dynamic_cast<aerospace::PassShootPlanner*>(currentPage());
  ASSERT_NE(planner, nullptr) << "the planner is on top";
  // The planner must have been opened for the very pass whose card was clicked, not just for some
  // pass.
  EXPECT_EQ(planner->key().objectName, card->pass().objectName);
  snapshot("pass_shoot_planner_no_camera");

  // A camera connects, auto shoot is confirmed and the alert armed.
  auto source = std::make_shared<orvane::testing::RecordingCaptureSource>();
  // The confirmation is replaced by one that says yes at once, so that auto shoot can go ahead
  // with nobody there to answer. It has to be set before auto shoot is toggled below.
  planner->setConfirm([](const QWidget*, QString, QString, std::vector<aerospace::ShootConfirmationLine>, QString,
                         QString) -> QCoro::Task<bool> { co_return true; });
  // The test keeps its own pointer to the source, through which it changes the camera's behaviour
  // later on.
  camera::activeCaptureSource().setValue(source);
  settle();
  QTest::mouseClick(planner->findChild<QWidget*>(QStringLiteral("passRemoteButton")), Qt::LeftButton);
  settle();
  EXPECT_TRUE(planner->state().panelOpen) << "the remote button opens the camera panel";
  // Auto shoot is started without waiting for its task, whereas the alert is awaited: the checks
  // below expect the pass to be armed and the run to be still active.
  platform::runDetached(planner->togglePassAutoShoot(false));
  settle();
  orvane::testing::runTask(planner->togglePassAlert());
  settle();
  EXPECT_TRUE(aerospace::isArmedPass(planner->key()));
  EXPECT_TRUE(aerospace::shootRunActive());
  snapshot("pass_shoot_planner_armed");

  // The camera's bracket drive cannot be changed: the panel says so.
  source->bracketLocked = true;
  // The flag was set straight on the recording source, so the planner is rebuilt by hand before
  // its labels are read.
  planner->rebuild();
  settle();
  bool notice = false;
  for (auto* label : planner->findChildren<QLabel*>(QStringLiteral("noticeText"))) {
    // Hidden labels do not count, and only the start of the text is compared, so the rest of the
    // notice may change freely.
    if (label->isVisible() && label->text().startsWith(QStringLiteral("Camera is on a bracket drive"))) notice = true;
  }
  EXPECT_TRUE(notice);
  snapshot("pass_shoot_planner_bracket_stuck");
}

}  // namespace
}  // namespace orvane::root
