/*
 * Drives the eclipse schedule page inside a real but test-owned window and checks what it shows
 * and does. The fixture provides English texts, a navigator and a hand-moved animation clock; a
 * test sets the global settings it needs, pushes a page with a list of planned times, and lets
 * pending work finish before looking at widgets by object name or at the page's state. Time is
 * handed in rather than waited for: ticks get an instant, animations and the capture run get
 * manual clocks. Settings, capture source, camera hooks and share sheet are process-wide, so they
 * are put back after use.
 */
#include "planning/eclipse_planner/ui/eclipse_schedule_page.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "camera/astro_capture/astro_capture_source.h"
#include "camera/camera_driver.h"
#include "camera/drivers/virtual_camera.h"
#include "common/l10n/message_lookup.h"
#include "common/net/network_time.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/view_test_support.h"
#include "planning/eclipse_planner/exports/exposure_guide_csv.h"
#include "planning/eclipse_planner/reminders/eclipse_reminders.h"
#include "planning/eclipse_planner/sequence/shoot_plan_runner.h"
#include "planning/eclipse_planner/ui/eclipse_exposure_row_view.h"
#include "planning/eclipse_planner/ui/eclipse_schedule_option_rows.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/services/share_sheet.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route_registry.h"
#include "root/locales/message_classes.h"
#include "support/manual_camera_clock.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;

// The virtual body as a run's capture source: a frame is a shutter press held
// for the shutter time and released; it takes no exposure writes and reports
// no exposure, so the run trusts each write it asks for.
class VirtualBodySource final : public camera::UnlinkedCaptureSource {
 public:
  // The driver is shared, but the clock is held by reference, so it has to outlive every wait this
  // source starts.
  VirtualBodySource(std::shared_ptr<camera::CameraDriver> driver, camera::CameraClock& timers)
      : driver_(std::move(driver)), timers_(timers) {}
  std::string linkLabel() const override { return "Virtual"; }
  std::string sourceId() const override { return "virtual"; }
  std::string displayName() const override { return "Virtual Camera"; }
  bool connected() const override { return driver_->connected(); }
  bool canChangeSettings() const override { return true; }
  QCoro::Task<> applyExposure(common::ExposureSetting, std::optional<common::ExposureSetting>) override { co_return; }
  // Press, wait and release run strictly in that order, with onShutter called once the press has
  // completed and onExposureEnd once the release has. Either callback may be empty and is then
  // skipped. The shutter capability is asked for again at the release instead of being kept across
  // the wait.
  QCoro::Task<> fire(common::ExposureSetting frame, std::function<void()> onShutter,
                     std::function<void()> onExposureEnd) override {
    co_await camera::requireCapability(*driver_, driver_->shutter(), "pressShutter").pressShutter(true, false);
    if (onShutter) onShutter();
    // Rounding up keeps short exposures from turning into no hold at all: 1/4000 s is 0.25 ms and
    // becomes 1 ms, where truncation would give 0. Only a shutter time of zero or less skips the
    // wait.
    const auto hold = std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(frame.shutterSeconds * 1000)));
    if (hold.count() > 0) co_await timers_.wait(hold);
    co_await camera::requireCapability(*driver_, driver_->shutter(), "pressShutter").pressShutter(false, false);
    if (onExposureEnd) onExposureEnd();
  }

 private:
  std::shared_ptr<camera::CameraDriver> driver_;
  camera::CameraClock& timers_;
};

// Thirty frames a minute apart starting at `start`.
ShootScheduleRequest windowAt(base::DateTime start, const char* title = "Partial phase") {
  // The interval agrees with the one-minute spacing of the times below, so a window starting at
  // 10:00 has its last frame at 10:29.
  ShootScheduleRequest request{.title = title, .interval = base::Duration::seconds(60)};
  for (int i = 0; i < 30; ++i) request.plannedTimes.push_back(start.add(base::Duration::minutes(i)));
  return request;
}

// Owns the window and, through it, the navigator and the pages pushed on it. The raw pointers that
// tests hold are for looking only; none of them may be deleted or used after its page is popped.
class EclipseSchedulePageTest : public ::testing::Test {
 protected:
  // Settings are reset before anything is built, since pages read them from global state. The
  // localization scope is set on the window before the first push, so that pages created beneath
  // it find the English texts the tests compare with. The empty home route gives the navigator
  // something to return to when a test pops the schedule page.
  void SetUp() override {
    common::exposureSettings().resetForTesting();
    common::exposureSettings().genericInterval.setValue(60);
    const auto locale = common::parseLocaleName("en");
    window_ = std::make_unique<QWidget>();
    common::LocalizationScope::provide(window_.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_->resize(520, 760);
    navigator_ = new platform::ui::Navigator(window_.get());
    navigator_->resize(window_->size());
    window_->show();
    platform::runDetached(navigator_->push(
        std::make_unique<platform::ui::PageRoute>(new QWidget, platform::ui::RouteSettings{.name = "home"})));
  }
  // The window goes first, so that pages are gone before the hooks, the capture source and the
  // settings they use are cleared. Microtasks and deferred deletions are then flushed, which keeps
  // leftovers of one test from running in the next. Resetting the settings here as well as in
  // SetUp leaves defaults for tests that don't use this fixture.
  void TearDown() override {
    window_.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    cameraRemoteHooksPort.clear();
    camera::activeCaptureSource().setValue(nullptr);
    common::exposureSettings().resetForTesting();
  }
  // Pushes the page and returns it already settled, so its widgets can be searched at once. The
  // push is detached because the test has to go on while the page is showing. Settings that should
  // shape the first build must be set before this call.
  EclipseSchedulePage* open(ShootScheduleRequest request) {
    auto* page = new EclipseSchedulePage(std::move(request));
    platform::runDetached(navigator_->push(
        std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = kEclipseScheduleRoute})));
    settle();
    return page;
  }
  // The order follows how work is passed on: finished animations can queue microtasks, and those
  // can post Qt events. Deferred deletions need the explicit call, because processEvents does not
  // deliver them outside a running event loop. Without it, widgets that a rebuild has replaced
  // would still be found by name, and checks that something is gone would fail.
  void settle() {
    clock_.settle();
    platform::drainMicrotasks();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Writes a picture of the window for people to look at. Only the saving is checked; the pixels
  // are not compared with anything.
  void grab(const QString& name) {
    settle();
    const QString dir = ::orvane::common::testing::snapshotDir();
    QDir().mkpath(dir);
    EXPECT_TRUE(window_->grab().save(dir + "/" + name + ".png"));
  }
  template <typename T = QWidget>
  T* find(const char* name) {
    // Searches the whole window, including pages that lie below the top one, and gives null when
    // no widget has both the name and the type T. A test that keeps two pages open therefore has
    // to search from the page it means.
    return window_->findChild<T*>(QString::fromLatin1(name));
  }
  // Clicks the centre and settles, which may rebuild the page and delete the clicked widget. That
  // is why the tests look a widget up again for each click instead of keeping its pointer.
  void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settle();
  }

  // Declared before the window so that it is destroyed after it; animations of widgets still alive
  // then keep their clock.
  platform::ui::ManualAnimationClock clock_;
  std::unique_ptr<QWidget> window_;
  platform::ui::Navigator* navigator_ = nullptr;
};

TEST_F(EclipseSchedulePageTest, TheRowsOfTheWindowAndTheirActions) {
  EclipseSchedulePage* page = open(windowAt(base::DateTime::utc(2027, 6, 21, 10, 0)));
  EXPECT_EQ(page->rowWidgets().size(), 30u);
  ASSERT_NE(find<QToolButton>("alertsToggle"), nullptr);
  EXPECT_TRUE(find<QToolButton>("alertsToggle")->isEnabled());
  EXPECT_EQ(find<QToolButton>("alertsToggle")->toolTip(), QStringLiteral("Start alerts"));
  ASSERT_NE(find("autoShootPanel"), nullptr);
  // The auto exposure card of staff users has its slot in the panel.
  EXPECT_NE(page->autoExposureSlot(), nullptr);
  // No capture source has been set in this test, so the panel has to explain why its start button
  // is disabled.
  EXPECT_EQ(find<QLabel>("autoShootStatus")->text(), QStringLiteral("No camera that can run the schedule is connected"));
  EXPECT_FALSE(find<QPushButton>("autoShootStart")->isEnabled());
  grab("schedule_normal");

  // The app-bar toggle hides and shows the panel.
  click(find("autoShootToggle"));
  EXPECT_EQ(find("autoShootPanel"), nullptr);
  click(find("autoShootToggle"));
  EXPECT_NE(find("autoShootPanel"), nullptr);
  // The settings section collapses and stays so (a persisted setting).
  ASSERT_NE(find("scheduleSettingsSection"), nullptr);
  click(find("settingsSectionToggle"));
  EXPECT_EQ(find("scheduleSettingsSection"), nullptr);
  EXPECT_TRUE(common::exposureSettings().exposureConfigCollapsed.value());
  click(find("settingsSectionToggle"));
  // A tap on a row selects its time.
  click(page->rowWidgets()[4]);
  ASSERT_TRUE(page->state().selectedTime.has_value());
  EXPECT_EQ(*page->state().selectedTime, page->state().request().plannedTimes[4]);
}

TEST_F(EclipseSchedulePageTest, TheRowsStandUnderTheColumnTitlesWithTheAnchorRowMarked) {
  ShootScheduleRequest request = windowAt(base::DateTime::utc(2027, 6, 21, 10, 0));
  // The anchor is one of the planned times, so exactly one row, index 5, may be marked. The loop
  // checks the other 29 as well, which would catch a mark that spreads to neighbours.
  request.anchorTime = request.plannedTimes[5];
  EclipseSchedulePage* page = open(std::move(request));
  auto* header = find<EclipseExposureTableHeader>("eclipseExposureTableHeader");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->titles(), (QStringList{"EV", "Shutter", "Aperture", "ISO"}));
  ASSERT_EQ(page->rowWidgets().size(), 30u);
  for (std::size_t i = 0; i < page->rowWidgets().size(); ++i) {
    auto* row = dynamic_cast<EclipseExposureRowView*>(page->rowWidgets()[i].data());
    ASSERT_NE(row, nullptr) << i;
    EXPECT_EQ(row->marked(), i == 5) << i;
    // The schedule's rows carry their subjects as the sub-label but no label: no title.
    EXPECT_EQ(row->titleText(), QString()) << i;
    // Being marked as the anchor and being current are separate states: no tick has been made
    // here, so not even the anchor row is current.
    EXPECT_FALSE(row->current()) << i;
  }
  EXPECT_EQ(page->state().planRowsForSchedule().front().subLabel, "background");
}

TEST_F(EclipseSchedulePageTest, WithoutSubjectsTheNoteStandsInForTheRows) {
  // A restored empty choice (the setter itself keeps one subject).
  common::exposureSettings().selectedSubjects.setValue({});
  EclipseSchedulePage* page = open(windowAt(base::DateTime::utc(2027, 6, 21, 10, 0)));
  EXPECT_TRUE(page->rowWidgets().empty());
  ASSERT_NE(find<QLabel>("scheduleNoSubjects"), nullptr);
  EXPECT_EQ(find<QLabel>("scheduleNoSubjects")->text(), QStringLiteral("Check at least one subject to build a schedule."));
  // With no rows there is nothing to alert for, so the toggle stays visible but disabled.
  EXPECT_FALSE(find<QToolButton>("alertsToggle")->isEnabled());
  grab("schedule_empty");
}

TEST_F(EclipseSchedulePageTest, AWindowThatHasBegunSaysSoAndBlocksWhenItIsOver) {
  // One instant is taken and passed to every check, so that the minute and frame counts don't
  // depend on how long the test takes to run.
  const base::DateTime now = common::syncedNowUtc();
  {
    EclipseSchedulePage* page = open(windowAt(now.add(base::Duration::minutes(-10))));
    const auto notices = page->windowStartedNotices(now);
    ASSERT_EQ(notices.size(), 1u);
    // Frames stand at -10, -9, … 0 minutes from now, which makes 11: a frame due exactly now
    // already counts as past. Nineteen of the thirty remain, so the notice only cautions and does
    // not block.
    EXPECT_EQ(notices.front().text, "The window began 10 min ago — the first 11 frames are past and will be skipped");
    EXPECT_FALSE(notices.front().blocking);
    EXPECT_EQ(notices.front().colour, NoticeColour::statusCaution);
    // Eleven minutes earlier is one minute before the first frame, so the window has not begun and
    // there is nothing to say.
    EXPECT_TRUE(page->windowStartedNotices(now.add(base::Duration::minutes(-11))).empty());
    // The first page is popped so that the label searched for below can only belong to the second
    // one.
    navigator_->pop();
    settle();
  }
  // The last frame is 29 minutes after the start, 91 minutes ago, so no frame is left to shoot and
  // the notice has to block.
  EclipseSchedulePage* page = open(windowAt(now.add(base::Duration::hours(-2)), "Totality (over)"));
  const auto notices = page->windowStartedNotices(now);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(notices.front().blocking);
  EXPECT_EQ(notices.front().colour, NoticeColour::statusBad);
  ASSERT_NE(find<QLabel>("startCheckNotice"), nullptr);
  EXPECT_EQ(page->startNotices(now).size(), 1u);
  grab("schedule_error");
}

TEST_F(EclipseSchedulePageTest, TheRemindersAskFirstAndThenTickEverySecond) {
  EclipseSchedulePage* page = open(windowAt(base::DateTime::utc(2027, 6, 21, 10, 0)));
  // Cancelling comes first on purpose. If it had turned the reminders on, the second toggle would
  // switch them off without asking, and the dialog expected in the second pass would be missing.
  for (const char* answer : {"remindersCancel", "remindersStart"}) {
    // Run detached because the call waits for the dialog's answer, which this same test gives by
    // clicking further down.
    platform::runDetached(page->toggleReminders());
    settle();
    auto* button = find<QPushButton>(answer);
    ASSERT_NE(button, nullptr) << answer;
    EXPECT_NE(find("scheduleRemindersDialog"), nullptr);
    click(button);
    settle();
  }
  EXPECT_TRUE(page->state().remindersOn());
  EXPECT_TRUE(page->tickerRunning());
  EXPECT_TRUE(eclipseRemindersActive().value());
  EXPECT_EQ(find<QToolButton>("alertsToggle")->toolTip(), QStringLiteral("Stop alerts"));
  // The third row is active at its instant and is marked.
  page->tick(page->state().request().plannedTimes[2]);
  const auto row = [page](std::size_t i) { return static_cast<EclipseExposureRowView*>(page->rowWidgets()[i].data()); };
  EXPECT_TRUE(row(2)->current());
  EXPECT_FALSE(row(1)->current());
  EXPECT_FALSE(row(3)->current());
  platform::runDetached(page->toggleReminders());
  settle();
  EXPECT_FALSE(page->state().remindersOn());
  EXPECT_FALSE(page->tickerRunning());
  EXPECT_FALSE(eclipseRemindersActive().value());
}

TEST_F(EclipseSchedulePageTest, TheActiveRowIsEasedIntoViewOver350Milliseconds) {
  EclipseSchedulePage* page = open(windowAt(base::DateTime::utc(2027, 6, 21, 10, 0)));
  // Switched on through the state, which skips the dialog. The tick below then has an active row
  // to follow.
  page->state().setRemindersOn(true);
  auto* list = find<QScrollArea>("eclipseScheduleScroll");
  ASSERT_NE(list, nullptr);
  QScrollBar* bar = list->verticalScrollBar();
  ASSERT_EQ(bar->value(), 0);
  page->tick(page->state().request().plannedTimes[20]);
  const QWidget* row = page->rowWidgets()[20];
  // The row's top at 0.3 of the height it leaves free in the viewport.
  const int top = row->mapTo(list->widget(), QPoint(0, 0)).y();
  // Worked through with a 500 px viewport, a 40 px row and a top at 800: 800 - 0.3 × 460 = 662.
  // The clamp keeps the target within the bar's range, since rows near either end cannot reach
  // that position.
  const int expected = static_cast<int>(std::lround(std::clamp(
      top - 0.3 * (list->viewport()->height() - row->height()), 0.0, static_cast<double>(bar->maximum()))));
  // Guards the checks that follow: with a target of only a few pixels, "has not moved yet" and
  // "past the middle" could not be told apart.
  ASSERT_GT(expected, 100);
  EXPECT_EQ(page->rowScroll().target(), expected);
  // It does not jump: halfway through the time it stands where the ease-out curve puts it.
  EXPECT_TRUE(page->rowScroll().animation().isAnimating());
  EXPECT_LT(bar->value(), 5);
  clock_.advance(175ms);
  // 175 ms is half of 350 ms. Ease-out is ahead of linear there, hence the next check for more
  // than half the way; the tolerance of 2 absorbs rounding to whole scroll steps.
  EXPECT_NEAR(bar->value(), expected * platform::ui::curves::easeOut.transform(0.5), 2);
  EXPECT_GT(bar->value(), expected / 2);
  // Brackets the duration: at 349 ms the animation must still run, and 2 ms later, at 351 ms, it
  // must have ended exactly on the target.
  clock_.advance(174ms);
  EXPECT_TRUE(page->rowScroll().animation().isAnimating());
  clock_.advance(2ms);
  EXPECT_FALSE(page->rowScroll().animation().isAnimating());
  EXPECT_EQ(bar->value(), expected);

  // A tap on a row eases to it from where the list stands.
  clock_.advance(1000ms);
  page->selectRowTime(page->state().request().plannedTimes[2]);
  EXPECT_TRUE(page->rowScroll().animation().isAnimating());
  EXPECT_EQ(bar->value(), expected);
  // 400 ms is more than the 350 ms the move takes. Row 2 lies above row 20, so the list ends up
  // further towards the top.
  clock_.advance(400ms);
  EXPECT_EQ(bar->value(), page->rowScroll().target());
  EXPECT_LT(bar->value(), expected);
  page->state().setRemindersOn(false);
}

TEST_F(EclipseSchedulePageTest, AutoShootRunsTheVirtualCameraThroughTheSchedule) {
  // Starts at the current synced time, so that the page, which reads the real clock, and the run,
  // which reads this one, agree at the outset. From here on the run's time moves only through
  // advance.
  testing::ManualCameraClock timers(common::syncedNowUtc().microsecondsSinceEpoch());
  auto driver = std::make_shared<camera::VirtualCamera>(std::make_shared<camera::VirtualRig>(), "Virtual Camera", timers);
  platform::runDetached(driver->connect());
  settle();
  ShootPlanRunner* created = nullptr;
  auto source = std::make_shared<VirtualBodySource>(driver, timers);
  camera::activeCaptureSource().setValue(source);
  cameraRemoteHooksPort.fill({
      .currentCameraLink = [] { return EclipseCameraLink{.identity = "virtual", .connected = true}; },
      .listenToCameraLink = {},
      .createScheduleRun =
          [&](const EclipseCameraLink&, std::function<base::DateTime()>, std::vector<common::ExposureSetting> shots) {
            // The run keeps the manual clock's time so that the test moves it.
            auto run = std::make_unique<ShootPlanRunner>(
                source, [&timers] { return base::DateTime::fromMicrosecondsSinceEpoch(timers.nowMicros(), true); },
                timers, std::move(shots));
            // Only a view of the run: ownership goes to the page with the returned pointer. It is
            // read while the run is active, and after the stop the test asks the driver instead.
            created = run.get();
            return std::unique_ptr<ScheduleRun>(std::move(run));
          },
  });
  // Thirty seconds ahead, so that no frame is past when the page opens and the first is reached by
  // the first advance.
  const base::DateTime start = base::DateTime::fromMicrosecondsSinceEpoch(timers.nowMicros(), true).add(base::Duration::seconds(30));
  EclipseSchedulePage* page = open(windowAt(start, "Partial phase — Auto Shoot"));
  ASSERT_TRUE(find<QPushButton>("autoShootStart")->isEnabled());
  click(find("autoShootStart"));
  // Turned on through the confirmation.
  ASSERT_NE(find<QPushButton>("autoShootConfirmStart"), nullptr);
  // The first click only opens the confirmation; arming waits for the second. Being armed still
  // creates no run, which takes the alerts being on as well.
  EXPECT_FALSE(page->state().runController().armed);
  click(find("autoShootConfirmStart"));
  EXPECT_EQ(find("autoShootConfirmDialog"), nullptr);
  EXPECT_TRUE(page->state().runController().armed);
  // Shooting starts when the alerts run.
  EXPECT_EQ(created, nullptr);
  ASSERT_NE(find<QLabel>("shootFollowsAlertNote"), nullptr);
  EXPECT_EQ(find<QLabel>("shootFollowsAlertNote")->text(), QStringLiteral("Shooting starts when the alert is running."));
  // The second of the two conditions. The run is created within this call, since the pointer is
  // checked without settling in between.
  page->state().setRemindersOn(true);
  ASSERT_NE(created, nullptr);
  // Seen from the clock's start, frames are due at 30, 90 and 150 s. The three advances stop at
  // 30, 90 and 125 s, so the second frame has closed and the third is not yet due: exactly two.
  timers.advance(30s);
  timers.advance(60s);
  // At night the frames are long: the second shutter closes within 30 s.
  timers.advance(35s);
  settle();
  EXPECT_EQ(driver->framesExposed(), 2);
  EXPECT_EQ(created->progress(), 2);
  ASSERT_NE(page->autoShootStatusCard(), nullptr);
  const QStringList rows = page->autoShootStatusCard()->rowTexts();
  ASSERT_FALSE(rows.isEmpty());
  EXPECT_TRUE(rows.front().startsWith(QStringLiteral("2 / 30 · next in "))) << rows.front().toStdString();
  page->tick(page->state().request().plannedTimes[1]);
  grab("schedule_run_in_progress");
  // Stopping ends the run: its wait is cancelled.
  click(find("autoShootStart"));
  EXPECT_FALSE(page->state().runController().armed);
  // Moves the clock from 125 to 245 s, past the frames due at 150 and 210 s. A run that was still
  // alive would have fired, so the unchanged count proves the cancellation.
  timers.advance(120s);
  settle();
  EXPECT_EQ(driver->framesExposed(), 2);
  page->state().setRemindersOn(false);
}

TEST_F(EclipseSchedulePageTest, TheRouteTakesAShootingWindow) {
  platform::ui::RouteRegistry registry;
  registerEclipseScheduleRoute(registry);
  const nlohmann::json good = {{"title", "C2"}, {"times", {1000, 2000}}, {"intervalMs", 1000}, {"anchorMs", 1000}};
  const auto window = shootingWindowFromJson(good);
  ASSERT_TRUE(window.has_value());
  EXPECT_EQ(window->title, "C2");
  EXPECT_EQ(window->plannedTimes.size(), 2u);
  EXPECT_EQ(window->anchorTime->millisecondsSinceEpoch(), 1000);
  EXPECT_NE(registry.create(kEclipseScheduleRoute, good), nullptr);
  // In turn: no object at all, an empty list of times, times that run backwards, no interval, a
  // time that is not a number, and an anchor that is not a number. The parser answers each with an
  // empty optional, while the route turns the same refusal into an exception.
  for (const nlohmann::json& bad :
       {nlohmann::json(nullptr), nlohmann::json{{"times", nlohmann::json::array()}, {"intervalMs", 1000}},
        nlohmann::json{{"times", {2000, 1000}}, {"intervalMs", 1000}}, nlohmann::json{{"times", {1000}}},
        nlohmann::json{{"times", {"x"}}, {"intervalMs", 1000}},
        nlohmann::json{{"times", {1000}}, {"intervalMs", 1000}, {"anchorMs", "x"}}}) {
    EXPECT_FALSE(shootingWindowFromJson(bad).has_value()) << bad.dump();
    EXPECT_THROW(registry.create(kEclipseScheduleRoute, bad), std::invalid_argument) << bad.dump();
  }
}

TEST_F(EclipseSchedulePageTest, TheIntervalStepperShowsTheNearestChoiceAndStepsThroughThem) {
  struct Case {
    double value;
    const char* shown;
    bool minus;
    bool plus;
  };
  // A value between two choices shows the nearer one: 12.6 is 2.4 from 15 but 2.6 from 10. At 9,
  // which is equally far from 8 and 10, the lower wins. Values outside the range show the end
  // choice, with the button that would lead further out disabled.
  for (const Case& c : {Case{9, "8 s", true, true}, Case{12.6, "15 s", true, true}, Case{0.4, "1 s", false, true},
                        Case{45, "30 s", true, false}}) {
    // Stays empty until the callback runs, so a button that reports nothing cannot pass for one
    // that reports zero.
    std::optional<double> handed;
    std::unique_ptr<QWidget> row(
        buildIntervalStepperRow(window_.get(), QStringLiteral("Partial interval"), c.value,
                                [&](double seconds) { handed = seconds; }, 14));
    EXPECT_EQ(row->findChild<QLabel*>("intervalValue")->text(), QString::fromLatin1(c.shown)) << c.value;
    auto* minus = row->findChild<QToolButton*>("intervalMinus");
    auto* plus = row->findChild<QToolButton*>("intervalPlus");
    EXPECT_EQ(minus->isEnabled(), c.minus) << c.value;
    EXPECT_EQ(plus->isEnabled(), c.plus) << c.value;
    if (c.value == 9) {
      // Steps go from the shown choice, 8, and not from the raw 9: up to 10, down to 7. The row
      // only reports the new value and does not move itself; had the first click moved it to 10,
      // the second would hand over 8.
      plus->click();
      EXPECT_EQ(handed, 10.0);
      minus->click();
      EXPECT_EQ(handed, 7.0);
    }
  }
}

TEST_F(EclipseSchedulePageTest, TheCheckboxRowsFollowTheirSettings) {
  std::unique_ptr<QWidget> reference(buildReferenceSingleToggle(window_.get()));
  std::unique_ptr<QWidget> bracket(buildCameraBracketToggle(window_.get()));
  reference->show();
  bracket->show();
  // The state is part of the object name, so finding the Off or On widget tells which one the row
  // has drawn. After each change the row has to be searched again.
  EXPECT_NE(reference->findChild<QWidget*>("checkboxRowOff"), nullptr);
  click(reference->findChild<QWidget*>("checkboxRowOff"));
  EXPECT_TRUE(common::exposureSettings().referenceSingle.value());
  EXPECT_NE(reference->findChild<QWidget*>("checkboxRowOn"), nullptr);

  EXPECT_EQ(bracket->findChild<QLabel*>("checkboxRowNote"), nullptr);
  // Changed from outside the row, through the setter, to show that the row follows the setting and
  // not just its own clicks.
  common::setUseCameraBracket(true);
  settle();
  ASSERT_NE(bracket->findChild<QLabel*>("checkboxRowNote"), nullptr);
  // Turning it off takes the note away in the same rebuild.
  click(bracket->findChild<QWidget*>("checkboxRowOn"));
  EXPECT_FALSE(common::exposureSettings().useCameraBracket.value());
  EXPECT_EQ(bracket->findChild<QLabel*>("checkboxRowNote"), nullptr);
}

// The share sheet of the export tests: keeps what it was handed.
class RecordingShareSheet final : public platform::services::ShareSheet {
 public:
  // Completes at once with success, so the export runs to its end without a system dialog. Each
  // request is kept, which lets a test count the shares and read the files.
  QCoro::Task<platform::services::ShareOutcome> share(platform::services::ShareRequest request) override {
    requests.push_back(request);
    co_return platform::services::ShareOutcome{platform::services::ShareOutcome::Status::success, "files"};
  }
  std::vector<platform::services::ShareRequest> requests;
};

TEST_F(EclipseSchedulePageTest, TheExposureChartShowsTheRowsInTheSettingsAndATapSelectsARow) {
  common::exposureSettings().selectedSubjects.setValue({common::ExposureSubject::background, common::ExposureSubject::sun});
  ShootScheduleRequest request = windowAt(base::DateTime::utc(2027, 6, 21, 10, 0));
  request.anchorTime = request.plannedTimes[15];
  window_->resize(520, 1100);
  // The navigator was sized by hand in SetUp and does not follow the window, so it has to be
  // resized with it.
  navigator_->resize(window_->size());
  EclipseSchedulePage* page = open(request);
  auto* chart = find("exposureGuideChart");
  ASSERT_NE(chart, nullptr);
  // Inside the collapsible settings, above the reference and bracket rows.
  ASSERT_NE(find("scheduleSettingsSection"), nullptr);
  EXPECT_TRUE(find("scheduleSettingsSection")->isAncestorOf(chart));
  QWidget* plot = find("exposureGuidePlot");
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->height(), 150);
  EXPECT_GT(plot->width(), 100);
  ASSERT_NE(find("exposureGuideLegend"), nullptr);
  EXPECT_NE(find("chartNowMarker"), nullptr);
  const QString dir = ::orvane::common::testing::snapshotDir();
  QDir().mkpath(dir);
  settle();
  EXPECT_TRUE(window_->grab().save(dir + "/schedule_with_chart.png"));

  // A tap at the plot's right end selects the last row, left of the data area the first.
  const std::vector<EclipseExposureRow> rows = page->state().displayedScheduleRows();
  // Sent directly rather than through click(), because the horizontal position is what selects the
  // row. The last pixel column stands for the right end, and 75 is the middle of the plot's height
  // of 150.
  QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(plot->width() - 1, 75));
  settle();
  ASSERT_TRUE(page->state().selectedTime);
  EXPECT_EQ(page->state().selectedTime->millisecondsSinceEpoch(), rows.back().time.millisecondsSinceEpoch());
  // The plot is looked up again, as the selection may have replaced it. A point left of the data
  // is not ignored but taken as the first row.
  QTest::mouseClick(find("exposureGuidePlot"), Qt::LeftButton, {}, QPoint(10, 75));
  settle();
  ASSERT_TRUE(page->state().selectedTime);
  EXPECT_EQ(page->state().selectedTime->millisecondsSinceEpoch(), rows.front().time.millisecondsSinceEpoch());
  // The row list marks the selection too.
  EXPECT_NE(find("exposureGuidePlot"), nullptr);
  settle();
  EXPECT_TRUE(window_->grab().save(dir + "/schedule_chart_first_row_selected.png"));
}

TEST_F(EclipseSchedulePageTest, WithoutRowsOrWithOneTheChartIsAnEmptyBox) {
  const QString dir = ::orvane::common::testing::snapshotDir();
  QDir().mkpath(dir);
  common::exposureSettings().selectedSubjects.setValue({});
  open(windowAt(base::DateTime::utc(2027, 6, 21, 10, 0)));
  ASSERT_NE(find("exposureGuideChart"), nullptr);
  EXPECT_EQ(find("exposureGuidePlot"), nullptr);
  // The chart widget exists even without rows but takes no space, so the settings around it close
  // up.
  EXPECT_EQ(find("exposureGuideChart")->size(), QSize(0, 0));
  settle();
  EXPECT_TRUE(window_->grab().save(dir + "/schedule_chart_no_subjects.png"));

  common::exposureSettings().selectedSubjects.setValue({common::ExposureSubject::background});
  ShootScheduleRequest single{.title = "Greatest eclipse", .interval = base::Duration::seconds(60)};
  single.plannedTimes.push_back(base::DateTime::utc(2027, 6, 21, 10, 0));
  EclipseSchedulePage* page = open(single);
  EXPECT_EQ(page->rowWidgets().size(), 1u);
  // Searched from the new page, because the one opened earlier was not popped and is still in the
  // window. One row is in the list, yet a single point gives no plot.
  EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("exposureGuidePlot")), nullptr);
  settle();
  EXPECT_TRUE(window_->grab().save(dir + "/schedule_chart_one_row.png"));
}

TEST_F(EclipseSchedulePageTest, TheExportActionSharesTheGuideOfEveryPlanRow) {
  auto sheet = std::make_shared<RecordingShareSheet>();
  platform::services::setShareSheet(sheet);
  EclipseSchedulePage* page = open(windowAt(base::DateTime::utc(2027, 6, 21, 10, 0)));
  auto* action = find<QToolButton>("exportGuide");
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->toolTip(), QStringLiteral("Export"));
  click(action);
  ASSERT_EQ(sheet->requests.size(), 1u);
  const platform::services::ShareRequest& request = sheet->requests.front();
  ASSERT_EQ(request.files.size(), 1u);
  EXPECT_EQ(request.files[0].mimeType, "text/csv");
  const std::int64_t first = base::DateTime::utc(2027, 6, 21, 10, 0).millisecondsSinceEpoch();
  // The name carries the first planned time in milliseconds since the epoch, so exports of windows
  // with different starts get different names.
  EXPECT_EQ(request.files[0].fileName.toStdString(), "exposure_guide_" + std::to_string(first) + ".csv");
  ASSERT_TRUE(request.files[0].bytes);
  const std::string csv = request.files[0].bytes->toStdString();
  const std::vector<EclipseExposureRow>& rows = page->state().planRowsForSchedule();
  // Compares with the same builder the test can call, which shows that the page passes every plan
  // row and the bracket setting. The checks below look at the text itself.
  EXPECT_EQ(csv, buildExposureGuideCsv(rows, common::exposureSettings().bracketsOn.value()));
  // Read back: the byte-order mark, the header and one line per row (brackets are off).
  ASSERT_TRUE(csv.starts_with("\xEF\xBB\xBFName,Time,EV,Shutter,Aperture,ISO\n"));
  // Every line ends in a newline, the last one too, so the count is the header plus the rows.
  EXPECT_EQ(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')), rows.size() + 1);
  std::string firstLine;
  writeGuideLine(firstLine, rows.front().subLabel.value_or(""), first, rows.front().ev, rows.front().exposure);
  EXPECT_NE(csv.find(firstLine), std::string::npos);

  // No rows: nothing is shared.
  common::exposureSettings().selectedSubjects.setValue({});
  // The page is already open, so this also relies on it following the setting. The request count
  // must stay at the one share made before.
  settle();
  click(find<QToolButton>("exportGuide"));
  EXPECT_EQ(sheet->requests.size(), 1u);
  // The sheet is process-wide and TearDown does not touch it, so the test takes its recorder out
  // itself.
  platform::services::setShareSheet(nullptr);
}

}  // namespace
}  // namespace orvane::planning
