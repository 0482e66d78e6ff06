#include "planning/eclipse_planner/ui/auto_shoot_status_card.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <memory>

#include "camera/astro_capture/astro_capture_source.h"
#include "camera/report/send_log_button.h"
#include "camera/report/ports.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/device/ports.h"
#include "common/widgets/view_test_support.h"
#include "planning/eclipse_planner/sequence/shoot_plan_runner.h"
#include "platform/core/microtask_queue.h"
#include "root/locales/message_classes.h"
#include "support/manual_camera_clock.h"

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
  bool connected() const override { return true; }
  bool canChangeSettings() const override { return controls; }
  std::optional<bool> shutterSettable() const override { return shutterFree; }
  bool bracketDriveLocked() const override { return bracketLocked; }
  QCoro::Task<> applyExposure(common::ExposureSetting, std::optional<common::ExposureSetting>) override { co_return; }
  QCoro::Task<> endRun() override { co_return; }
  QCoro::Task<> fire(common::ExposureSetting frame, std::function<void()> onShutter,
                     std::function<void()> onExposureEnd) override {
    if (onShutter) onShutter();
    co_await clock_.wait(std::chrono::milliseconds(static_cast<std::int64_t>(frame.shutterSeconds * 1000)));
    if (onExposureEnd) onExposureEnd();
  }
  bool controls = true;
  std::optional<bool> shutterFree;
  bool bracketLocked = false;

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
    cameraRemoteHooksPort.exchange(CameraRemoteHooks{
        .currentCameraLink = [] { return EclipseCameraLink{.identity = "quick", .connected = true}; },
        .createScheduleRun = [this](const EclipseCameraLink&, std::function<base::DateTime()> clock,
                                    std::vector<common::ExposureSetting> frames) -> std::unique_ptr<ScheduleRun> {
          return std::make_unique<ShootPlanRunner>(source, std::move(clock), timers, std::move(frames));
        },
    });
  }
  void TearDown() override {
    window_.reset();
    autoShoot.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    cameraRemoteHooksPort.exchange(std::nullopt);
    camera::activeCaptureSource().setValue(nullptr);
  }
  base::DateTime now() const { return base::DateTime::fromMicrosecondsSinceEpoch(timers.nowMicros(), true); }
  common::ExposureSetting frameIn(std::chrono::milliseconds after) const {
    common::ExposureSetting frame;
    frame.time = now().add(base::Duration::milliseconds(after.count()));
    frame.shutterSeconds = 0.5;
    frame.fNumber = 8;
    frame.iso = 400;
    frame.label = "C2";
    return frame;
  }
  AutoShootStatusCard& open(AutoShootStatusCard::Options options = {}) {
    autoShoot = std::make_unique<AutoShootSwitch>([this] { return now(); }, [this] { return plan; },
                                                  AutoShootSwitch::HooksSource{}, &timers);
    options.now = [this] { return now(); };
    card = new AutoShootStatusCard(*autoShoot, std::move(options), window_.get());
    card->resize(400, 400);
    card->show();
    return *card;
  }
  void advance(std::chrono::milliseconds step) {
    timers.advance(step);
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    card->refresh();
  }
  QString header() const { return card->headerLine() ? card->headerLine()->text() : QString(); }
  void grab(const QString& name) {
    const QString dir = ::orvane::common::testing::snapshotDir();
    QDir().mkpath(dir);
    EXPECT_TRUE(card->grab().save(dir + "/" + name + ".png"));
  }

  orvane::testing::ManualCameraClock timers;
  std::shared_ptr<QuickSource> source = std::make_shared<QuickSource>(timers);
  std::vector<common::ExposureSetting> plan;
  std::unique_ptr<QWidget> window_;
  std::unique_ptr<AutoShootSwitch> autoShoot;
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
  card->refresh();
  EXPECT_NE(card->clockRow(), nullptr);
  EXPECT_EQ(card->armSwitch(), nullptr) << "no connected camera to arm";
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

  armAutoShoot(*autoShoot);
  EXPECT_TRUE(card->armSwitch()->isChecked());
  EXPECT_EQ(header(), "Waiting to shoot…");
  EXPECT_EQ(card->rowTexts().front(), "Waiting for the alert to start");

  // A mode that keeps the shutter and a stuck bracket are errors before the run.
  source->shutterFree = false;
  source->bracketLocked = true;
  card->refresh();
  EXPECT_EQ(card->rowTexts().mid(0, 3),
            (QStringList{"The camera's mode does not let the app set the shutter. Turn the mode dial to M.",
                         "The camera is on a bracket setting that the app cannot turn off. Turn bracketing off on the "
                         "camera.",
                         "Waiting for the alert to start"}));

  // A source without exposure control: the switch is off limits unless armed.
  source->controls = false;
  card->refresh();
  EXPECT_TRUE(card->armSwitch()->isEnabled()) << "armed";
  disarmAutoShoot(*autoShoot);
  EXPECT_FALSE(card->armSwitch()->isEnabled());
  EXPECT_EQ(card->rowTexts(), QStringList{"This camera link cannot set the exposure: Auto Shoot needs a camera whose "
                                          "exposure the app controls."});
}

TEST_F(AutoShootStatusCardTest, TheRunCountsDownFiresAndFinishes) {
  camera::activeCaptureSource().setValue(source);
  plan = {frameIn(3200ms), frameIn(15200ms)};
  open();
  armAutoShoot(*autoShoot);
  setAlertWindowOpen(*autoShoot, true);
  ASSERT_NE(autoShoot->runner(), nullptr);
  card->refresh();
  EXPECT_EQ(header(), "Starting shoot in 4s…");
  EXPECT_EQ(card->rowTexts(), QStringList{"0 / 2 · next in 3s"});

  // The first frame: a flash of 180 ms, then the next slot 12 s away.
  advance(3200ms);
  EXPECT_EQ(header(), "Capturing…");
  EXPECT_TRUE(card->flash()->isVisible());
  grab("auto_shoot_status_card_capturing");
  advance(180ms);
  EXPECT_FALSE(card->flash()->isVisible());
  advance(320ms);
  EXPECT_EQ(header(), "Waiting to shoot…");
  const QStringList firing = card->rowTexts();
  ASSERT_EQ(firing.size(), 2);
  EXPECT_EQ(firing[0], "1 / 2 · next in 11s");
  EXPECT_TRUE(firing[1].endsWith(" · f/8 · ISO 400 · C2")) << firing[1].toStdString();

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
  advance(1500ms);
  ASSERT_TRUE(card->rowTexts().front().startsWith("1 / 3"));
  auto* runner = dynamic_cast<ShootPlanRunner*>(autoShoot->runner());
  ASSERT_NE(runner, nullptr);
  disarmAutoShoot(*autoShoot);
  EXPECT_TRUE(card->rowTexts().isEmpty());
  EXPECT_TRUE(header().isEmpty());
  // The stopped run ends at its next check and takes no further frame.
  advance(300ms);
  EXPECT_FALSE(autoShoot->stopPending());
  advance(10s);
  EXPECT_EQ(autoShoot->runner(), nullptr);
}

TEST_F(AutoShootStatusCardTest, TheLogButtonBelongsToOneRun) {
  camera::activeCaptureSource().setValue(source);
  plan = {frameIn(5000ms)};
  open();
  EXPECT_EQ(card->reportButton(), nullptr) << "no report sender";
  camera::cameraReportPort.exchange(
      camera::CameraReportPort{.cameraReportSender = [](QWidget*, std::string, std::string, std::string,
                                                        std::string) -> QCoro::Task<> { co_return; }});
  card->refresh();
  camera::SendLogButton* beforeRun = card->reportButton();
  ASSERT_NE(beforeRun, nullptr);
  card->refresh();
  EXPECT_EQ(card->reportButton(), beforeRun) << "kept while the run is the same";
  armAutoShoot(*autoShoot);
  setAlertWindowOpen(*autoShoot, true);
  ASSERT_NE(autoShoot->runner(), nullptr);
  camera::SendLogButton* during = card->reportButton();
  ASSERT_NE(during, nullptr);
  EXPECT_NE(during, beforeRun) << "a new run, a new button";
  advance(1000ms);
  EXPECT_EQ(card->reportButton(), during);
  // Turned off, the run ends at its next check.
  disarmAutoShoot(*autoShoot);
  advance(300ms);
  EXPECT_FALSE(autoShoot->stopPending());
  camera::cameraReportPort.exchange(std::nullopt);
}

}  // namespace
}  // namespace orvane::planning
