/*
 * Checks what the status card shows and allows before, during and after a run. The fixture
 * publishes hooks that build a real plan runner on a fake camera, and one manual clock drives the
 * schedule, the exposures and the card's idea of now. A test sets the source and the plan, opens
 * the card, arms the switch and opens the alert window; a runner then exists, and advance() moves
 * it from slot to slot. The last test swaps the fake for a simulated Sony behind a real shoot
 * controller and waits for the card to follow the camera's own state.
 */
#include "planning/eclipse_planner/ui/auto_shoot_status_card.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPalette>
#include <memory>

#include "camera/astro_capture/astro_capture_source.h"
#include "camera/drivers/sony_camera_driver.h"
#include "camera/drivers/sony_driver_settling.h"
#include "camera/remote/camera_shoot_controller.h"
#include "camera/report/ports.h"
#include "camera/report/send_log_button.h"
#include "camera/sony/sony_wifi_connect.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/device/ports.h"
#include "common/widgets/view_test_support.h"
#include "planning/eclipse_planner/sequence/shoot_plan_runner.h"
#include "platform/core/microtask_queue.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/devices/ptp_camera_sim/ptp_camera_sim_process.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using namespace std::chrono_literals;

// A camera whose frames release at once and take their shutter time on the
// manual clock.
class QuickSource final : public camera::UnlinkedCaptureSource {
 public:
  explicit QuickSource(orvane::testing::ManualCameraClock& clock) : clock_(clock) {}
  std::string linkLabel() const override { return "USB"; }
  std::string sourceId() const override { return "quick"; }
  std::string displayName() const override { return "Quick camera"; }
  bool connected() const override { return linked; }
  bool canChangeSettings() const override { return controls; }
  std::optional<bool> shutterSettable() const override { return shutterFree; }
  bool bracketDriveLocked() const override { return bracketLocked; }
  bool deliversToComputer() const override { return toComputer; }
  std::int64_t framesHeldForComputer() const override { return held; }
  // Counts the writes, so a test can tell one write from two, and clears the flag that the card
  // reads for its row. The number of held frames is left as it is.
  QCoro::Task<> saveToCardOnly() override {
    ++cardOnlyWrites;
    toComputer = false;
    co_return;
  }
  QCoro::Task<> applyExposure(common::ExposureSetting, std::optional<common::ExposureSetting>) override { co_return; }
  QCoro::Task<> endRun() override { co_return; }
  // Follows one exposure: the shutter callback at once, the end callback after the shutter time. A
  // shutter of 0.5 s waits for 500 ms of manual time, so the frame stays open until a test
  // advances the clock. Either callback may be empty.
  QCoro::Task<> fire(common::ExposureSetting frame, std::function<void()> onShutter,
                     std::function<void()> onExposureEnd) override {
    if (onShutter) onShutter();
    co_await clock_.wait(std::chrono::milliseconds(static_cast<std::int64_t>(frame.shutterSeconds * 1000)));
    if (onExposureEnd) onExposureEnd();
  }
  bool linked = true;
  bool controls = true;
  // Empty, the default, brings up no row; false makes the card ask for the M mode.
  std::optional<bool> shutterFree;
  bool bracketLocked = false;
  bool toComputer = false;
  // Frames waiting for a computer. The card can show a row for these even when the camera does not
  // send to a computer.
  std::int64_t held = 0;
  int cardOnlyWrites = 0;

 private:
  orvane::testing::ManualCameraClock& clock_;
};

class AutoShootStatusCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    window_ = std::make_unique<QWidget>();
    common::LocalizationScope::provide(window_.get(), root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_->resize(420, 600);
    window_->show();
    // These hooks capture the fixture, so TearDown has to empty the port before the fixture is
    // gone.
    cameraRemoteHooksPort.exchange(CameraRemoteHooks{
        .currentCameraLink = [] { return EclipseCameraLink{.identity = "quick", .connected = true}; },
        .createScheduleRun = [this](const EclipseCameraLink&, std::function<base::DateTime()> clock,
                                    std::vector<common::ExposureSetting> frames) -> std::unique_ptr<ScheduleRun> {
          // The runner gets the same clock that the source waits on, so one advance() moves both
          // the schedule and the exposures.
          return std::make_unique<ShootPlanRunner>(source, std::move(clock), timers, std::move(frames));
        },
    });
  }
  // The window goes before the switch because its card listens to the switch. Microtasks and
  // deferred deletes follow, so that coroutines and widgets finish while the clock and the source
  // still exist.
  void TearDown() override {
    window_.reset();
    autoShoot.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    cameraRemoteHooksPort.exchange(std::nullopt);
    camera::activeCaptureSource().setValue(nullptr);
  }
  base::DateTime now() const { return base::DateTime::fromMicrosecondsSinceEpoch(timers.nowMicros(), true); }
  // The time counts from now at the moment of the call, so a plan has to be built before the clock
  // is advanced for its offsets to hold. The shutter is open for 500 ms.
  common::ExposureSetting frameIn(std::chrono::milliseconds after) const {
    common::ExposureSetting frame;
    frame.time = now().add(base::Duration::milliseconds(after.count()));
    frame.shutterSeconds = 0.5;
    frame.fNumber = 8;
    frame.iso = 400;
    frame.label = "C2";
    return frame;
  }
  // Starts over with a new switch, which is not armed, and a new card. It may be called several
  // times in one test, but pointers to the old card or its children are dead afterwards. The plan
  // is read through a callback.
  AutoShootStatusCard& open(AutoShootStatusCard::Options options = {}) {
    // The card listens to the switch: it goes first.
    delete card;
    card = nullptr;
    autoShoot = std::make_unique<AutoShootSwitch>([this] { return now(); }, [this] { return plan; },
                                                  AutoShootSwitch::HooksSource{}, &timers);
    // Replaces whatever time source the caller gave, so the card and the switch cannot disagree
    // about now.
    options.now = [this] { return now(); };
    card = new AutoShootStatusCard(*autoShoot, std::move(options), window_.get());
    card->resize(400, 400);
    card->show();
    return *card;
  }
  // Needs an open card. The clock wakes the waits that are due, the microtasks carry their
  // coroutines on, and the refresh is called by hand so that the countdown shows the new time.
  void advance(std::chrono::milliseconds step) {
    timers.advance(step);
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    card->refresh();
  }
  // A missing head line and an empty one both read as an empty string.
  QString header() const { return card->headerLine() ? card->headerLine()->text() : QString(); }
  void grab(const QString& name) {
    const QString dir = ::orvane::common::testing::snapshotDir();
    QDir().mkpath(dir);
    EXPECT_TRUE(card->grab().save(dir + "/" + name + ".png"));
  }

  // Declared before the source, whose initializer takes a reference to it; members are built in
  // this order and destroyed in reverse.
  orvane::testing::ManualCameraClock timers;
  std::shared_ptr<QuickSource> source = std::make_shared<QuickSource>(timers);
  std::vector<common::ExposureSetting> plan;
  std::unique_ptr<QWidget> window_;
  std::unique_ptr<AutoShootSwitch> autoShoot;
  // Owned by the window as its parent, except that open() deletes the previous one itself.
  AutoShootStatusCard* card = nullptr;
};

TEST_F(AutoShootStatusCardTest, EmptyWithoutASourceOrAWayToConnectOne) {
  open();
  EXPECT_EQ(card->armSwitch(), nullptr);
  EXPECT_EQ(card->clockRow(), nullptr);
  EXPECT_TRUE(card->rowTexts().isEmpty());

  // With a connect action the card shows the camera header and the clock.
  common::widgets::captureSourceActionsPort.exchange(
      common::widgets::CaptureSourceActionsPort{.connectCamera = [](QWidget*) {}});
  // Makes the card read the port again after the change.
  card->refresh();
  EXPECT_NE(card->clockRow(), nullptr);
  EXPECT_EQ(card->armSwitch(), nullptr) << "no connected camera to arm";
  // The fixture's TearDown does not empty this port, so the test does.
  common::widgets::captureSourceActionsPort.exchange(std::nullopt);
}

TEST_F(AutoShootStatusCardTest, BeforeTheRunTheCardWaitsForTheAlert) {
  camera::activeCaptureSource().setValue(source);
  plan = {frameIn(60s)};
  open({.burstInterval = BurstInterval{6.2, 5}});
  ASSERT_NE(card->armSwitch(), nullptr);
  EXPECT_FALSE(card->armSwitch()->isChecked());
  EXPECT_TRUE(card->armSwitch()->isEnabled());
  EXPECT_TRUE(header().isEmpty()) << "no head line while off";
  EXPECT_EQ(card->rowTexts(), QStringList{"bursts need about 6.2 s, longer than the 5 s interval — the schedule spaces "
                                          "them out, so there are fewer frames"});
  EXPECT_EQ(card->clockRow()->text(), "device clock (not checked)");

  // Armed while the alert window is still closed, so no run starts. There is no refresh() here:
  // the card hears of the change from the switch.
  armAutoShoot(*autoShoot);
  EXPECT_TRUE(card->armSwitch()->isChecked());
  EXPECT_EQ(header(), "Waiting to shoot…");
  EXPECT_EQ(card->rowTexts().front(), "Waiting for the alert to start");

  // A mode that keeps the shutter and a stuck bracket are errors before the run.
  source->shutterFree = false;
  source->bracketLocked = true;
  card->refresh();
  // Camera errors come before the alert's row. Only the first three rows are compared, since the
  // burst warning is still set in the options.
  EXPECT_EQ(card->rowTexts().mid(0, 3),
            (QStringList{"The camera's mode does not let the app set the shutter. Turn the mode dial to M.",
                         "The camera is on a bracket setting that the app cannot turn off. Turn bracketing off on the "
                         "camera.",
                         "Waiting for the alert to start"}));

  // A source without exposure control: the switch is off limits unless armed.
  source->controls = false;
  card->refresh();
  // An armed switch stays usable even without exposure control, or the user could not turn Auto
  // Shoot off. Once off, it cannot be turned on again.
  EXPECT_TRUE(card->armSwitch()->isEnabled()) << "armed";
  disarmAutoShoot(*autoShoot);
  EXPECT_FALSE(card->armSwitch()->isEnabled());
  // This one row takes the place of the shutter, bracket and burst rows.
  EXPECT_EQ(card->rowTexts(), QStringList{"This camera link cannot set the exposure: Auto Shoot needs a camera whose "
                                          "exposure the app controls."});
}

TEST_F(AutoShootStatusCardTest, TheRunCountsDownFiresAndFinishes) {
  camera::activeCaptureSource().setValue(source);
  plan = {frameIn(3200ms), frameIn(15200ms)};
  open();
  armAutoShoot(*autoShoot);
  // Being armed and having the alert window open together bring the runner into being.
  setAlertWindowOpen(*autoShoot, true);
  ASSERT_NE(autoShoot->runner(), nullptr);
  card->refresh();
  // With 3.2 s left the head line rounds up to 4 s, while the progress row rounds down to 3 s.
  EXPECT_EQ(header(), "Starting shoot in 4s…");
  EXPECT_EQ(card->rowTexts(), QStringList{"0 / 2 · next in 3s"});

  // The first frame: a flash of 180 ms, then the next slot 12 s away.
  advance(3200ms);
  EXPECT_EQ(header(), "Capturing…");
  EXPECT_TRUE(card->flash()->isVisible());
  grab("auto_shoot_status_card_capturing");
  // The flash ends here although the 500 ms exposure is still running.
  advance(180ms);
  EXPECT_FALSE(card->flash()->isVisible());
  // 180 and 320 ms make up the 500 ms exposure, so the clock stands at 3700 ms. The next slot at
  // 15,200 ms is 11.5 s away, which the row shows as 11s.
  advance(320ms);
  EXPECT_EQ(header(), "Waiting to shoot…");
  const QStringList firing = card->rowTexts();
  ASSERT_EQ(firing.size(), 2);
  EXPECT_EQ(firing[0], "1 / 2 · next in 11s");
  // Only the end of the row is checked, which leaves out the text before the aperture.
  EXPECT_TRUE(firing[1].endsWith(" · f/8 · ISO 400 · C2")) << firing[1].toStdString();

  // Two steps: the first lands exactly on the second slot at 15,200 ms, the next carries the clock
  // past the end of that 500 ms exposure.
  advance(11500ms);
  advance(1000ms);
  const QStringList done = card->rowTexts();
  ASSERT_GE(done.size(), 3);
  EXPECT_EQ(done[0], "2 / 2");
  EXPECT_EQ(done[2], "Schedule complete");
  grab("auto_shoot_status_card_finished");
}

TEST_F(AutoShootStatusCardTest, TurningAutoShootOffMidRunDropsTheRunRows) {
  camera::activeCaptureSource().setValue(source);
  plan = {frameIn(1000ms), frameIn(5000ms), frameIn(9000ms)};
  open();
  armAutoShoot(*autoShoot);
  setAlertWindowOpen(*autoShoot, true);
  // The first slot at 1000 ms plus its 500 ms exposure: one frame is done and the second is not
  // yet due.
  advance(1500ms);
  ASSERT_TRUE(card->rowTexts().front().startsWith("1 / 3"));
  // Shows that the run is the one built by the fixture's hook.
  auto* runner = dynamic_cast<ShootPlanRunner*>(autoShoot->runner());
  ASSERT_NE(runner, nullptr);
  disarmAutoShoot(*autoShoot);
  // The rows go as soon as the switch is off, although the runner itself needs a little longer to
  // stop.
  EXPECT_TRUE(card->rowTexts().isEmpty());
  EXPECT_TRUE(header().isEmpty());
  // The stopped run ends at its next check and takes no further frame.
  advance(300ms);
  EXPECT_FALSE(autoShoot->stopPending());
  // Carries the clock from 1800 to 11,800 ms, past the slots at 5000 and 9000 ms, with no runner
  // left to serve them.
  advance(10s);
  EXPECT_EQ(autoShoot->runner(), nullptr);
}

TEST_F(AutoShootStatusCardTest, TheLogButtonBelongsToOneRun) {
  camera::activeCaptureSource().setValue(source);
  plan = {frameIn(5000ms)};
  open();
  EXPECT_EQ(card->reportButton(), nullptr) << "no report sender";
  // A sender that does nothing is enough, because the card offers the button once the port holds
  // one.
  camera::cameraReportPort.exchange(
      camera::CameraReportPort{.cameraReportSender = [](QWidget*, std::string, std::string, std::string,
                                                        std::string) -> QCoro::Task<> { co_return; }});
  card->refresh();
  camera::SendLogButton* beforeRun = card->reportButton();
  ASSERT_NE(beforeRun, nullptr);
  card->refresh();
  // Compares the pointers: a refresh must not swap the button for a new one while the run is the
  // same.
  EXPECT_EQ(card->reportButton(), beforeRun) << "kept while the run is the same";
  armAutoShoot(*autoShoot);
  setAlertWindowOpen(*autoShoot, true);
  ASSERT_NE(autoShoot->runner(), nullptr);
  camera::SendLogButton* during = card->reportButton();
  ASSERT_NE(during, nullptr);
  EXPECT_NE(during, beforeRun) << "a new run, a new button";
  // advance() refreshes the card too, so this covers a refresh in the middle of a run.
  advance(1000ms);
  EXPECT_EQ(card->reportButton(), during);
  // Turned off, the run ends at its next check.
  disarmAutoShoot(*autoShoot);
  advance(300ms);
  EXPECT_FALSE(autoShoot->stopPending());
  camera::cameraReportPort.exchange(std::nullopt);
}

TEST_F(AutoShootStatusCardTest, TheStillsRowFollowsPhotoFeedbackAndWhereTheCameraSaves) {
  const QString cardOnly =
      "Camera Only cannot return this capture for metering: following planned exposure only. On supported Sony "
      "cameras, use Camera + PC, keep the original on the card, and verify with Check Exposure.";
  const QString hostCopy =
      "Host transfer is on. For photo feedback with card originals, select Camera + PC and verify delivery with Check "
      "Exposure.";
  const QString sends = "camera is set to send stills to a computer — it will stall mid-shoot";
  struct Case {
    bool feedback;
    bool toComputer;
    std::int64_t held;
    QString row;  // empty: no row
    bool saveToCard;
  };
  // With photo feedback on, a card-only camera gets the same row whatever it holds, and a host
  // transfer gets one of two rows by whether images wait. With feedback off the rows warn of a
  // stall, and the button appears only while the camera sends to a computer: with one frame held
  // but card-only saving already set, there is nothing to switch.
  const Case cases[] = {
      {true, false, 0, cardOnly, false},
      {true, false, 2, cardOnly, false},
      {true, true, 0, hostCopy, false},
      {true, true, 1,
       "1 host images are waiting; photo feedback may stall. Check the camera connection and run Check Exposure.",
       false},
      {false, true, 0, sends, true},
      {false, true, 3, "camera is holding 3 frames for a computer — set it to save to the card only, or it will stall",
       true},
      {false, false, 0, QString(), false},
      {false, false, 1, "camera is holding 1 frames for a computer — set it to save to the card only, or it will stall",
       false},
  };
  camera::activeCaptureSource().setValue(source);
  plan = {frameIn(60s)};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "feedback " << c.feedback << " to computer " << c.toComputer << " held "
                                      << c.held);
    source->toComputer = c.toComputer;
    source->held = c.held;
    // Each case opens its own card, because photo feedback is an option given at opening.
    open({.photoFeedback = c.feedback});
    armAutoShoot(*autoShoot);
    // Before the run: after the camera's own rows, before the alert's.
    QStringList expected;
    if (!c.row.isEmpty()) expected << c.row;
    expected << "Waiting for the alert to start";
    EXPECT_EQ(card->rowTexts(), expected);
    EXPECT_EQ(card->saveToCardButton() != nullptr, c.saveToCard);
    disarmAutoShoot(*autoShoot);
  }

  // During the run the row stands before the progress.
  source->toComputer = true;
  source->held = 0;
  plan = {frameIn(4000ms)};
  open();
  armAutoShoot(*autoShoot);
  setAlertWindowOpen(*autoShoot, true);
  ASSERT_NE(autoShoot->runner(), nullptr);
  card->refresh();
  // The clock has not moved in this test, so the slot is exactly 4 s away and no rounding shows.
  EXPECT_EQ(card->rowTexts(), (QStringList{sends, "0 / 1 · next in 4s"}));
  grab("auto_shoot_status_card_sends_to_host");

  // "Save to card only" switches the camera, and the row goes.
  ASSERT_NE(card->saveToCardButton(), nullptr);
  EXPECT_EQ(card->saveToCardButton()->text(), "Save to card only");
  card->saveToCardButton()->click();
  // The click starts a coroutine; draining the microtasks lets the write end and the row go
  // without a refresh().
  platform::drainMicrotasks();
  EXPECT_EQ(source->cardOnlyWrites, 1);
  EXPECT_EQ(card->rowTexts(), QStringList{"0 / 1 · next in 4s"});
  EXPECT_EQ(card->saveToCardButton(), nullptr);
  // Stops the run and gives it time to reach its next check before the fixture is taken down.
  disarmAutoShoot(*autoShoot);
  advance(300ms);
}

TEST_F(AutoShootStatusCardTest, WithExtraControlsTheSwitchSitsInASectionRow) {
  camera::activeCaptureSource().setValue(source);
  plan = {frameIn(5000ms)};
  int settingsOpened = 0;
  // Set by the builder callbacks below when the card creates the widgets, so the test can find
  // their place in the layout.
  QWidget* chips = nullptr;
  QWidget* strip = nullptr;
  open({
      .extraControls = [&chips](QWidget* parent) { return std::vector<QWidget*>{chips = new QLabel("chips", parent)}; },
      .subtitle = QStringLiteral("0 / 1 · next in 5s"),
      .extraRows = [&strip](QWidget* parent) { return std::vector<QWidget*>{strip = new QLabel("strip", parent)}; },
      .onOpenSettings = [&settingsOpened] { ++settingsOpened; },
  });
  ASSERT_NE(card->armSwitch(), nullptr);
  ASSERT_NE(card->subtitleLine(), nullptr);
  ASSERT_NE(card->settingsButton(), nullptr);
  EXPECT_TRUE(card->armSwitch()->isEnabled());
  EXPECT_TRUE(card->armSwitch()->text().isEmpty()) << "the section row carries the title";
  EXPECT_EQ(card->subtitleLine()->text(), "0 / 1 · next in 5s");
  // The section row, then the controls, then the rows.
  QWidget* section = card->armSwitch()->parentWidget();
  ASSERT_NE(chips, nullptr);
  ASSERT_NE(strip, nullptr);
  QLayout* body = chips->parentWidget()->layout();
  ASSERT_EQ(section->parentWidget(), chips->parentWidget());
  EXPECT_LT(body->indexOf(section), body->indexOf(chips));
  // The strip follows the chips directly. The section only has to come somewhere before them.
  EXPECT_EQ(body->indexOf(chips) + 1, body->indexOf(strip));
  EXPECT_FALSE(section->findChildren<QLabel*>().isEmpty());
  card->settingsButton()->click();
  EXPECT_EQ(settingsOpened, 1);
  // Kept as text and compared with the style during a run; the test asks that the style changes
  // and does not name a colour.
  const QString idleStyle = card->subtitleLine()->styleSheet();
  grab("auto_shoot_status_card_form");

  // While a run exists the subtitle takes the success colour.
  armAutoShoot(*autoShoot);
  setAlertWindowOpen(*autoShoot, true);
  ASSERT_NE(autoShoot->runner(), nullptr);
  card->refresh();
  EXPECT_NE(card->subtitleLine()->styleSheet(), idleStyle);
  disarmAutoShoot(*autoShoot);
  advance(300ms);

  // A disconnected camera keeps the form, its switch off limits; without the
  // form there is no switch at all.
  source->linked = false;
  // The card keeps the options it was opened with, so the form stays and only the switch is
  // disabled.
  card->refresh();
  ASSERT_NE(card->armSwitch(), nullptr);
  EXPECT_FALSE(card->armSwitch()->isEnabled());
  EXPECT_TRUE(card->rowTexts().isEmpty());
  common::widgets::captureSourceActionsPort.exchange(
      common::widgets::CaptureSourceActionsPort{.connectCamera = [](QWidget*) {}});
  // Opened with default options: the card is now without the form, and the camera is still
  // disconnected.
  open();
  EXPECT_EQ(card->armSwitch(), nullptr);
  common::widgets::captureSourceActionsPort.exchange(std::nullopt);

  // Connected, without the form: the switch alone between two dividers.
  source->linked = true;
  open();
  ASSERT_NE(card->armSwitch(), nullptr);
  EXPECT_EQ(card->subtitleLine(), nullptr);
  EXPECT_EQ(card->settingsButton(), nullptr);
  // The switch now lies directly in the card's column, so its neighbours can be read by index.
  // Both must exist, as itemAt() gives null outside the layout.
  QLayout* column = card->armSwitch()->parentWidget()->layout();
  const int at = column->indexOf(card->armSwitch());
  for (const int neighbour : {at - 1, at + 1}) {
    auto* divider = qobject_cast<QFrame*>(column->itemAt(neighbour)->widget());
    ASSERT_NE(divider, nullptr) << neighbour;
    // A divider is recognized as a frame at most one pixel high.
    EXPECT_EQ(divider->maximumHeight(), 1);
  }
}

// A simulated Sony, saving to the host and its card, behind a shoot
// controller of its own.
struct SimulatedSony {
  explicit SimulatedSony(orvane::testing::ManualCameraClock& clock) : clock(clock) {}
  // Moves the clock on first, so that waits due within a minute can end, then disconnects. The
  // simulator and the manager are members and still exist while this body runs.
  ~SimulatedSony() {
    clock.advance(1min);
    camera::testing::disconnectAllSettlingSony(manager);
  }
  // The port is known only after the simulator has started, so the settings are filled in
  // afterwards. Their wait returns at once, which keeps pauses out of the connection, and the
  // whole attempt is limited to 20 s. False means that the simulator did not start or the
  // controller sees no connection.
  bool connect() {
    if (!sim.start("sony")) return false;
    settings.ptpIpPort = sim.port();
    settings.wait = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; };
    orvane::testing::runTask(manager.connectWithDriver(
                                 [this] {
                                   return std::make_shared<camera::SonyCameraDriver>(
                                       camera::sonyWifiTransportOpener("127.0.0.1", std::nullopt, settings), true);
                                 },
                                 camera::CameraLink::wifi),
                             20s);
    return controller->isConnected();
  }
  // Moves the camera clock and serves the body until `condition` holds.
  bool serveUntil(const std::function<bool()>& condition) {
    for (int step = 0; step < 3000 && !condition(); ++step) {
      clock.advance(10ms);
      orvane::testing::runLoopUntil([] { return false; }, 2ms);
    }
    return condition();
  }

  orvane::testing::ManualCameraClock& clock;
  orvane::testing::devices::PtpCameraSimProcess sim;
  camera::SonyWifiSettings settings;
  common::HardwareLeaseRegistry hardware;
  // Takes pointers to the clock and the lease registry, and the controller below takes the
  // manager, so the order of these members matters for building and for destruction.
  camera::CameraConnectionManager manager{camera::CameraConnectionServices{&clock, &hardware}};
  std::shared_ptr<camera::CameraShootController> controller =
      std::make_shared<camera::CameraShootController>(manager, &clock);
};

class AutoShootStatusCardOnASonyTest : public AutoShootStatusCardTest {
 protected:
  // The card, the switch and the active source are released while the simulated camera still
  // exists. Its destructor then uses the fixture's clock, which outlives both.
  void TearDown() override {
    AutoShootStatusCardTest::TearDown();
    sony.reset();
  }
  std::unique_ptr<SimulatedSony> sony = std::make_unique<SimulatedSony>(timers);
};

TEST_F(AutoShootStatusCardOnASonyTest, TheCardFollowsTheCameraThroughTheShootController) {
  ASSERT_TRUE(sony->connect()) << sony->sim.startError();
  // Replaces the hooks from SetUp. No schedule run can be created through these; they pass changes
  // of the camera link on to the card, so the test needs no refresh().
  cameraRemoteHooksPort.exchange(CameraRemoteHooks{
      .listenToCameraLink = [this](std::function<void()> listener) { return sony->manager.addListener(listener); },
      .isShootController = [](const camera::AstroCaptureSource&) { return true; },
  });
  camera::activeCaptureSource().setValue(sony->controller);
  open();
  const auto rowsHold = [this](const QString& text) { return card->rowTexts().contains(text); };
  const QString sends = "camera is set to send stills to a computer — it will stall mid-shoot";
  EXPECT_EQ(card->rowTexts(), QStringList{sends}) << "the body saves to the host and its card";

  // The button writes card-only saving to the body; the row goes.
  ASSERT_NE(card->saveToCardButton(), nullptr);
  card->saveToCardButton()->click();
  // The write travels to the simulator and its new state comes back, so the clock and the event
  // loop have to run until the row is gone.
  EXPECT_TRUE(sony->serveUntil([&] { return !rowsHold(sends); })) << card->rowTexts().join("\n").toStdString();
  // Reads the value from the simulated body itself, which shows that the row did not go by a
  // change on the app side alone.
  EXPECT_EQ(sony->sim.propertyValue(0xD222), 0x10);
  EXPECT_EQ(card->saveToCardButton(), nullptr);

  // A lens whose aperture the body cannot set, the shutter still free.
  const QString apertureLocked =
      "the camera won't take an aperture — with a manual or adapted lens, set it on the lens";
  // Only the simulated body changes here. The card has to learn of it through the connection.
  sony->sim.require("writable 0x5007 0");
  EXPECT_TRUE(sony->serveUntil([&] { return rowsHold(apertureLocked); })) << card->rowTexts().join("\n").toStdString();
  grab("auto_shoot_status_card_aperture_locked");
  // With the shutter held as well it is the exposure mode.
  sony->sim.require("writable 0xD20D 0");
  EXPECT_TRUE(sony->serveUntil([&] {
    return rowsHold("The camera's mode does not let the app set the shutter. Turn the mode dial to M.");
  })) << card->rowTexts().join("\n").toStdString();
  // The mode row replaces the aperture row, so the two hints do not stand side by side.
  EXPECT_FALSE(rowsHold(apertureLocked));
}

}  // namespace
}  // namespace orvane::planning
