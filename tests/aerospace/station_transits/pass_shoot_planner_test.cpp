// The pass shoot planner page: auto shoot with and without a camera, the
// confirmation and its re-confirmation for a new camera, the alert, the
// shutter and lead-time choices, and snapshots of its states.
#include "aerospace/station_transits/ui/pass_shoot_planner.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "aerospace/satellites/core/tle_text.h"
#include "aerospace/station_transits/pass_shoot_fixture.h"
#include "aerospace/station_transits/pass_sky_path_notifier.h"
#include "aerospace/station_transits/ports.h"
#include "aerospace/station_transits/ui/pass_shoot_panels.h"
#include "aerospace/station_transits/ui/shoot_status_rows.h"
#include "common/context/planning_context.h"
#include "common/widgets/device/camera_status_header.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "platform/ui/page_route.h"
#include "support/async_test_helpers.h"

namespace orvane::aerospace {
namespace {

// The first descendant of type T (the shoot widgets have no Q_OBJECT, so
// findChild cannot tell them apart).
template <typename T>
T* findWidget(const QWidget* root) {
  // The search covers every depth below `root` but not `root` itself, and gives nullptr when
  // nothing matches.
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<T*>(child)) return found;
  }
  return nullptr;
}

class PassShootPlannerTest : public testing::PassShootTest {
 protected:
  // The pointer returned is not owning: the page goes away with its route, so a test that pops it
  // has to hold it in a QPointer, as the last test does.
  PassShootPlanner* open(StationPass pass) {
    auto* page = new PassShootPlanner(std::move(pass), "ISS — high pass", &navigator);
    // Installed before the page is pushed, so no question can reach the real sheet. `answer` is
    // read when the question is asked, not when the page opens, so a test may change it in
    // between.
    page->setConfirm([this](const QWidget*, QString, QString headline, std::vector<ShootConfirmationLine> lines,
                            QString, QString title) -> QCoro::Task<bool> {
      asked.push_back({headline, lines, title});
      co_return answer;
    });
    platform::runDetached(navigator.push(std::make_unique<platform::ui::PageRoute>(page)));
    settle();
    return page;
  }
  // Fails only if the image cannot be saved; the picture is for looking at and is not compared
  // with a reference.
  void snapshot(const char* name) {
    settle(std::chrono::milliseconds(400));
    EXPECT_TRUE(navigator.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  // isVisibleTo asks whether a label would show if the navigator were shown, so labels in hidden
  // sections are left out even when no window is on screen.
  std::vector<QString> texts(const char* objectName) const {
    std::vector<QString> found;
    for (auto* label : navigator.findChildren<QLabel*>(objectName)) {
      if (label->isVisibleTo(&navigator)) found.push_back(label->text());
    }
    return found;
  }

  // One recorded question. The parent widget and two of the strings passed to the sheet are
  // dropped, since no test checks them.
  struct Asked {
    QString headline;
    std::vector<ShootConfirmationLine> lines;
    QString title;
  };
  std::vector<Asked> asked;
  bool answer = true;
};

TEST_F(PassShootPlannerTest, AutoShootWithoutACameraAsksWhenOneConnects) {
  PassShootPlanner* page = open(testing::nightPass(in(600), 240));
  // The argument is the switch's present position, not the wanted one: false turns auto shoot on,
  // true turns it off.
  platform::runDetached(page->togglePassAutoShoot(false));
  settle();
  EXPECT_TRUE(page->state().autoShootOn);
  EXPECT_TRUE(asked.empty()) << "no camera: no sheet";
  EXPECT_FALSE(shootRunActive());
  // Collapsed, the page shows the strip of the armed capture.
  auto* strip = findWidget<AutoShootStatusStrip>(page);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->text(), "Waiting to shoot…");

  // Nothing else is called here: the page itself notices the new camera and asks, because auto
  // shoot was turned on before there was a camera to confirm.
  camera::activeCaptureSource().setValue(camera);
  settle();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].title, "Turn on Auto Shoot?");
  // Other lines may come and go between the camera line and the closing reminder, so only a
  // minimum count is required and the first and last lines are checked.
  ASSERT_GE(asked[0].lines.size(), 4u);
  EXPECT_EQ(asked[0].lines[0].text, "Test camera · Bulb · single · 80%");
  EXPECT_EQ(asked[0].lines.back().text.left(14), "Turn off long-");
  EXPECT_EQ(page->state().confirmedCamera, camera);
  EXPECT_FALSE(shootRunActive()) << "the alert is not armed";
}

TEST_F(PassShootPlannerTest, ADeclinedReconfirmationTurnsAutoShootOff) {
  PassShootPlanner* page = open(testing::nightPass(in(600), 240));
  platform::runDetached(page->togglePassAutoShoot(false));
  // Set after the switch was turned on, which without a camera asked nothing; the camera's arrival
  // therefore brings the first and only question.
  answer = false;
  camera::activeCaptureSource().setValue(camera);
  settle();
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_FALSE(page->state().autoShootOn);
}

TEST_F(PassShootPlannerTest, WithACameraTheSwitchAsksFirstAndADeclineChangesNothing) {
  // With the camera present before the page opens, the question comes from the switch itself and
  // auto shoot turns on only after a yes.
  camera::activeCaptureSource().setValue(camera);
  PassShootPlanner* page = open(testing::nightPass(in(600), 240));
  answer = false;
  platform::runDetached(page->togglePassAutoShoot(false));
  settle();
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_FALSE(page->state().autoShootOn);
  answer = true;
  // Passes false again because the declined question left the switch off.
  platform::runDetached(page->togglePassAutoShoot(false));
  settle();
  EXPECT_TRUE(page->state().autoShootOn);
  EXPECT_EQ(page->state().confirmedCamera, camera);
  platform::runDetached(page->togglePassAutoShoot(true));
  settle();
  EXPECT_FALSE(page->state().autoShootOn);
  // Turning off also forgets the confirmed camera, so the earlier yes does not outlast the session
  // it was given for.
  EXPECT_EQ(page->state().confirmedCamera, nullptr);
}

TEST_F(PassShootPlannerTest, WithoutStaffRightsTheSwitchDoesNothing) {
  // Withdrawn before the page is built. The same call with rights and no camera turns auto shoot
  // on, as the first test shows, so the rights alone make the difference here.
  staff = false;
  PassShootPlanner* page = open(testing::nightPass(in(600), 240));
  platform::runDetached(page->togglePassAutoShoot(false));
  settle();
  EXPECT_FALSE(page->state().autoShootOn);
}

TEST_F(PassShootPlannerTest, ArmingTheAlertWithAutoShootAndACameraStartsTheRun) {
  camera::activeCaptureSource().setValue(camera);
  PassShootPlanner* page = open(testing::nightPass(in(600), 240));
  platform::runDetached(page->togglePassAutoShoot(false));
  settle();
  // runTask waits for the toggle to finish, so the checks can follow without a settle.
  orvane::testing::runTask(page->togglePassAlert());
  EXPECT_TRUE(isArmedPass(page->key()));
  ASSERT_TRUE(shootRunActive());
  EXPECT_EQ(currentShootRunKey(), page->key());
  // The pass is still 600 s away, so the run exists but has not begun to capture.
  EXPECT_EQ(currentShootRun()->phase, ShootRunPhase::waiting);
  const auto pending = notifications->pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, 918274);
  // The notification carries the title that `open` gave the page.
  EXPECT_EQ(pending[0].title, "ISS — high pass");
  EXPECT_EQ(pending[0].body, "Pass visible in 2 minutes");

  // Disarming stops the run; closing the page leaves nothing behind either way.
  orvane::testing::runTask(page->togglePassAlert());
  EXPECT_FALSE(shootRunActive());
  // The reminder goes together with the run; if it stayed, it would announce a pass that is no
  // longer armed.
  EXPECT_TRUE(notifications->pending().empty());
}

TEST_F(PassShootPlannerTest, ChoosingBulbKeepsTheFrameLengthForTheWayBack) {
  // ISO 1600 at f/2 makes 16 s the safe exposure, far below the pass length, so the page starts
  // with frames and there is a length to keep.
  common::setIsoSetting(1600);
  common::setExposureApertureSnapped(2);
  PassShootPlanner* page = open(testing::nightPass(in(600), 240));
  ASSERT_FALSE(page->state().bulb);
  // No value stands for bulb; a number is a frame length in seconds and also leaves bulb, as the
  // call with 20 shows.
  page->chooseShutter(std::nullopt);
  EXPECT_TRUE(page->state().bulb);
  EXPECT_EQ(page->state().frameLength, base::Duration::seconds(16));
  page->chooseShutter(20);
  EXPECT_FALSE(page->state().bulb);
  EXPECT_EQ(page->state().frameLength, base::Duration::seconds(20));
  page->chooseLeadTime(12);
  EXPECT_EQ(page->state().leadTime, base::Duration::seconds(12));
}

TEST_F(PassShootPlannerTest, ThePreviewButtonNeedsItsBuilder) {
  PassShootPlanner* page = open(testing::nightPass(in(600), 240));
  EXPECT_EQ(navigator.findChild<QPushButton*>("passPreviewButton"), nullptr);
  // Declared before the port fill, whose builder captures it by reference, so the counter outlives
  // the builder.
  int built = 0;
  orvane::testing::ScopedPortFill<PassPreviewPort> preview{passPreviewPort, [&](auto& port) {
    port.buildPreview = [&](const PassPreviewRequest& request, QWidget* parent) -> QWidget* {
      ++built;
      EXPECT_FALSE(request.frames.empty());
      return new QLabel("preview", parent);
    };
  }};
  // The button is decided while the page is built, and the port was filled after that, so the page
  // has to be rebuilt to show it.
  page->rebuild();
  settle();
  auto* button = navigator.findChild<QPushButton*>("passPreviewButton");
  ASSERT_NE(button, nullptr);
  button->click();
  settle();
  EXPECT_TRUE(page->state().previewOpen);
  // Opening the preview calls the builder once; settling afterwards does not build it again.
  EXPECT_EQ(built, 1);
}

TEST_F(PassShootPlannerTest, SnapshotsOfTheStates) {
  // No camera: the plan, the checklist and the guidance.
  PassShootPlanner* page = open(testing::nightPass(in(600), 240));
  page->togglePanel();
  snapshot("pass_shoot_planner_no_camera");
  EXPECT_EQ(findWidget<common::CameraStatusHeader>(&navigator)->titleText(), "No camera connected");

  // A camera, auto shoot on and the alert armed: the sections and the progress.
  camera::activeCaptureSource().setValue(camera);
  // `answer` is still true, so the question raised here is accepted and arming the alert next can
  // start the run.
  platform::runDetached(page->togglePassAutoShoot(false));
  settle();
  orvane::testing::runTask(page->togglePassAlert());
  snapshot("pass_shoot_planner_armed");
  EXPECT_EQ(texts("passRecommendedShutter").size(), 1u);

  // A bracket drive that cannot be changed: the error notice.
  camera->bracketLocked = true;
  // The flag is written straight to the camera object, so the rebuild makes the page look at it
  // again.
  page->rebuild();
  snapshot("pass_shoot_planner_bracket_stuck");
}

TEST_F(PassShootPlannerTest, WhileOpenTheSkyFollowsThePass) {
  StationPass pass = testing::nightPass(in(600), 240);
  pass.elementSet = parseTle(
      "ISS (ZARYA)\n"
      "1 25544U 98067A   24122.50000000  .00016717  00000-0  30170-3 0  9990\n"
      "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.50377579 45671\n");
  // A page below it to go back to.
  platform::runDetached(navigator.push(std::make_unique<platform::ui::PageRoute>(new QWidget)));
  settle();
  // Becomes null when the page is deleted, which is how the loop below knows that the page is
  // gone.
  QPointer<PassShootPlanner> page = open(pass);
  const PublishedPassSkyPath path = passSkyPathNotifier().value();
  ASSERT_TRUE(path);
  ASSERT_EQ(path->arcs.size(), 1u);
  // 240 / 2 = 120 steps, and one more point for the start.
  EXPECT_EQ(path->arcs[0].points.size(), 121u) << "every 2 s over 240 s";
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(),
            in(600).millisecondsSinceEpoch());

  navigator.pop();
  // The page goes once the route's exit transition has run.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle(std::chrono::milliseconds(100));
    // Objects released with deleteLater wait for a DeferredDelete event, which a nested event loop
    // may not deliver; sending those events by hand lets the page really go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return page.isNull();
  }));
  // Closing the page withdraws its path, so the sky does not go on showing a pass nobody has open.
  EXPECT_EQ(passSkyPathNotifier().value(), nullptr);
}

}  // namespace
}  // namespace orvane::aerospace
