/*
 * Runs the shoot page inside a real navigator, on a clock that moves only when a test moves it.
 * The capture clock is derived from that manual clock, so countdowns, engine phases and rehearsals
 * can be stepped to exact moments around one fixed transit. Page settings flow into an app-wide
 * capture engine once the alerts are armed, and a changed setting or source replaces that engine.
 * Armed alerts, the active source, the focal length and the stored tracking choice outlive a page,
 * so the fixture resets them between tests. The last tests build single panels without a page.
 */
#include "aerospace/station_transits/ui/station_transit_shoot_page.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "aerospace/satellites/core/body_disk.h"
#include "aerospace/station_transits/armed_transit_alerts.h"
#include "aerospace/station_transits/capture_source_recorder.h"
#include "aerospace/station_transits/cue_recorder.h"
#include "aerospace/station_transits/rehearsal_moment.h"
#include "aerospace/station_transits/ui/capture_status_line.h"
#include "aerospace/station_transits/ui/framing_tracking_panel.h"
#include "aerospace/station_transits/ui/transit_shoot_panels.h"
#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/net/network_time.h"
#include "common/settings/camera_preferences.h"
#include "common/widgets/device/device_panels.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"

namespace orvane::aerospace {
namespace {

using base::DateTime;
using base::Duration;
using namespace std::chrono_literals;

// All clock starts are counted back from this instant, so a test's times read as seconds before or
// after the transit.
const DateTime kTransit = DateTime::utc(2026, 7, 1, 21, 30, 0);

// The first widget of type T under `root` (the views have no meta-object of
// their own, so findChild cannot tell them apart).
template <typename T>
T* findTyped(const QObject* root, const char* name = nullptr) {
  // The search covers all descendants but not the root itself, and gives null when nothing
  // matches. With several matches the first one wins, so pass an object name where a type occurs
  // more than once.
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (name != nullptr && w->objectName() != name) continue;
    if (auto* typed = dynamic_cast<T*>(w)) return typed;
  }
  return nullptr;
}

StationTransitPrediction moonTransit() {
  StationTransitPrediction p;
  p.name = "ISS (TLE)";
  p.target = TransitTarget::moon;
  p.time = kTransit;
  p.observerLat = 48.85;
  p.observerLng = 2.35;
  // Where the Moon stands then for the device's place (0, 0 in the tests),
  // so that the framing preview of the transit instant is centred.
  const BodyDisk disc = bodyDiskPosition(astro::Observer{0, 0, 0}, TransitTarget::moon, kTransit);
  p.bodyAzimuthDeg = disc.azimuthDeg;
  p.bodyAltitudeDeg = disc.altitudeDeg;
  // This is the time across the disc alone. The time across the frame follows from the rate below
  // and the focal length.
  p.durationS = 0.7;
  p.relativeRateDegPerS = 0.5;
  p.motionAngleDeg = 0;
  p.angularSizeArcsec = 40;
  // A lit station can be seen outside the disc too, which is why the whole frame crossing counts
  // before the Moon.
  p.sunlit = true;
  return p;
}

// Holds the navigator with one plain page under the shoot page, the manual clock and the cue
// recorder. Tests reach the page through open() and move time through advance(), which also lets
// the pending work run.
class StationTransitShootPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Theme and messages are provided on the navigator before anything is pushed, so that the
    // pages below it find them while they are being built.
    platform::ui::provideScope(&navigator, std::make_shared<platform::ui::Theme>());
    common::LocalizationScope::provide(&navigator, orvane::l10n::cards::makeLocaleMessages("en"),
                                       orvane::l10n::viviz::makeLocaleMessages("en"));
    navigator.resize(420, 900);
    from = new QWidget;
    platform::runDetached(navigator.push(std::make_unique<platform::ui::PageRoute>(from)));
    navigator.show();
    settle();
    // Ten minutes ahead leaves room for the default ready lead of 120 s. A test that needs another
    // start calls startClockAt again before it opens the page.
    startClockAt(600s);
    // A fresh sync: ensureTimeSync completes at once and asks no server.
    common::timeSyncState().setValue({.lastSample = std::nullopt, .lastSyncAt = DateTime::now(), .running = false});
    // Some tests store a tracking choice and some change the shared focal length, so both are set
    // back here before each test.
    platform::Preferences::instance().remove("station_transit_shoot_tracking");
    common::setFocalLengthMm(600);
  }
  void TearDown() override {
    // Armed alerts survive the page on purpose, so they have to be disarmed here or the next test
    // would start with an engine already armed.
    orvane::testing::runTask(disarmTransitAlerts());
    camera::activeCaptureSource().setValue(nullptr);
    // The clock function refers to this fixture and must not stay installed after it is gone.
    setTransitCaptureClock(nullptr);
    common::context::setPlanningTime(std::nullopt, false);
  }
  void startClockAt(std::chrono::milliseconds beforeTransit) {
    // The capture time is this start plus whatever the manual clock shows. Time already run on
    // that clock counts as well, so set the start before advancing it.
    const DateTime start = kTransit.subtract(Duration::milliseconds(beforeTransit.count()));
    setTransitCaptureClock([this, start] { return start.add(Duration::microseconds(clock.now().count())); });
  }
  void settle() {
    // Microtasks can post events and events can queue microtasks, so one pass of each may leave
    // work behind. Four rounds let short chains finish. The manual clock is not moved here.
    for (int i = 0; i < 4; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
  }
  void advance(std::chrono::milliseconds span) {
    // The clock moves by the whole span first and the pending work runs afterwards, so everything
    // queued by that step sees the later time.
    clock.advance(span);
    settle();
  }
  StationTransitShootPage* open(StationTransitPrediction prediction = moonTransit(),
                                std::optional<StationTransitPrediction> other = std::nullopt) {
    // The page opens through the public function, with default elements and a fixed title, so its
    // route and entrance animation are part of what is tested.
    openStationTransitShootPage(from, prediction, other, TleRecord{}, "ISS before the Moon");
    settle();
    clock.settle();  // the page's entrance
    settle();
    // This finds the first shoot page under the navigator, so an earlier one has to be deleted
    // before a second is opened.
    auto* page = findTyped<StationTransitShootPage>(&navigator);
    // A helper that returns a value cannot use the ASSERT macros, so a missing page is only
    // recorded as a failure here and the null pointer is still returned.
    EXPECT_NE(page, nullptr);
    return page;
  }
  std::shared_ptr<testing::CaptureSourceRecorder> connectSource() {
    // Each call makes a new recorder, so a second call stands for a switch to another camera and
    // not for the same one reconnecting.
    auto source = std::make_shared<testing::CaptureSourceRecorder>();
    camera::activeCaptureSource().setValue(source);
    settle();
    return source;
  }
  // Answers the alerts dialog with the button of that name.
  void answerAlerts(const char* button) {
    settle();
    auto* dialog = navigator.findChild<QWidget*>("transitAlertsDialog");
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_NE(dialog, nullptr);
    auto* b = dialog->findChild<QPushButton*>(button);
    ASSERT_NE(b, nullptr);
    b->click();
    settle();
    clock.settle();  // the dialog's exit
    settle();
  }
  void snapshot(const char* name) {
    // Running animations are finished first so that the picture shows a resting state. That can
    // move the manual clock, and with it the countdown.
    clock.settle();
    settle();
    // Only the saving is checked; the image is not compared with anything.
    EXPECT_TRUE(navigator.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }
  template <typename T>
  T* find(StationTransitShootPage* page) {
    // The page can replace its panels when something changes, so look a panel up again after a
    // change instead of keeping the pointer.
    return findTyped<T>(page->body());
  }

  // Members are destroyed in reverse order, so the navigator and its widgets go while the clock
  // and the cue recorder still exist.
  platform::ui::ManualAnimationClock clock;
  testing::CueRecorder cues;
  platform::ui::Navigator navigator;
  QWidget* from = nullptr;
};

TEST_F(StationTransitShootPageTest, ALitStationBeforeTheMoonCountsTheFrameCrossing) {
  StationTransitShootPage* page = open();
  EXPECT_EQ(page->captureMode(), AirplaneCaptureMode::burst);
  EXPECT_EQ(page->warmupLead(), Duration::seconds(30));
  EXPECT_EQ(page->readyLead(), Duration::seconds(120));
  EXPECT_EQ(page->margin(), Duration::seconds(2));
  EXPECT_DOUBLE_EQ(page->focalMm(), 600);
  EXPECT_FALSE(page->autoShoot());
  // At 0.5° per second, 4.58 s is 2.29° of sky, the angle that 24 mm covers at a focal length of
  // 600 mm.
  EXPECT_NEAR(page->crossingSeconds(), 4.58, 0.005);
  // The 4.58 s count as 5 whole seconds, and the 2 s margin is added on both sides.
  EXPECT_EQ(page->captureDuration(), Duration::seconds(9)) << "5 + 2 × 2";
  EXPECT_EQ(page->crossingText(),
            "At 600 mm the ISS crosses the frame in about 4.6 s. With 2 s before and after, the capture runs 9 s "
            "in total.");
  EXPECT_TRUE(page->windowText().startsWith("Capture window: "));
  const TransitCaptureSettings s = page->settings();
  // The page keeps burst as the chosen mode, but the settings meant for the engine say off until
  // auto shoot is on.
  EXPECT_EQ(s.captureMode, AirplaneCaptureMode::off) << "auto shoot is off";
  EXPECT_DOUBLE_EQ(s.objectAngularSizeArcSec, 40);
  EXPECT_EQ(page->target().targetName, "moon");

  // Not-a-number and negative lengths are ignored and the former value stays, since the crossing
  // time is worked out from it.
  page->setShootFocalLength(std::nan(""));
  page->setShootFocalLength(-3);
  EXPECT_DOUBLE_EQ(page->focalMm(), 600);
  page->setShootFocalLength(1200);
  EXPECT_DOUBLE_EQ(page->focalMm(), 1200);
  // The new length also goes into the shared camera preference, not just into this page.
  EXPECT_DOUBLE_EQ(common::lensFocalLengthMm().value(), 1200);
  // Twice the focal length halves the field, and so the crossing: 4.58 s becomes 2.29 s.
  EXPECT_NEAR(page->crossingSeconds(), 2.29, 0.005);
  snapshot("station_transit_shoot_page_no_camera");
}

TEST_F(StationTransitShootPageTest, BeforeTheSunOnlyTheDiscCrossingCountsAndOtherSourcesAreNoted) {
  StationTransitPrediction sun = moonTransit();
  sun.target = TransitTarget::sun;
  StationTransitPrediction nearOther = sun;
  nearOther.name = "ISS (OEM)";
  // A difference of 400 ms between the sources is too small to mention, while the 1200 ms used
  // further down brings up the note.
  nearOther.time = kTransit.add(Duration::milliseconds(400));
  StationTransitShootPage* page = open(sun, nearOther);
  EXPECT_DOUBLE_EQ(page->crossingSeconds(), 0.7);
  // The 0.7 s count as one whole second, plus 2 s before and after.
  EXPECT_EQ(page->captureDuration(), Duration::seconds(5));
  EXPECT_EQ(page->crossingText(),
            "The ISS is only a silhouette against the Sun here, so just its 0.7 s across the disc counts, not the "
            "frame. With 2 s before and after, the capture runs 5 s in total.");
  EXPECT_FALSE(page->sourceNote());
  page->setShootFocalLength(100);
  EXPECT_DOUBLE_EQ(page->crossingSeconds(), 0.7) << "whatever the focal length";

  StationTransitPrediction farOther = nearOther;
  farOther.time = kTransit.add(Duration::milliseconds(1200));
  // This page is built directly and never pushed, which is enough to read its texts; the test
  // deletes it itself.
  StationTransitShootPage* second = new StationTransitShootPage({sun, farOther, TleRecord{}, "t"}, &navigator);
  const auto note = second->sourceNote();
  ASSERT_TRUE(note);
  EXPECT_TRUE(note->startsWith("TLE and OEM predictions differ by 1.2 s (OEM: ")) << note->toStdString();
  EXPECT_TRUE(note->contains("at least 3 s")) << note->toStdString();
  delete second;
}

TEST_F(StationTransitShootPageTest, AutoShootNeedsAConnectedSourceThenArmsTheAlertsAndTheEngine) {
  StationTransitShootPage* page = open();
  // The card is opened first, so that the missing section is due to the missing source and not to
  // a collapsed card.
  page->toggleSetupExpanded();
  auto* section = findTyped<common::SectionPanel>(page->body(), "autoShootSection");
  EXPECT_EQ(section, nullptr) << "without a connected source the setup card shows only camera and clock";
  // Without a source the switch must have no effect at all, not even a remembered wish that would
  // take hold on connecting.
  page->toggleAutoShoot();
  settle();
  EXPECT_FALSE(page->autoShoot());

  auto source = connectSource();
  section = findTyped<common::SectionPanel>(page->body(), "autoShootSection");
  ASSERT_NE(section, nullptr);
  EXPECT_TRUE(section->switchView()->isEnabled());
  // Turning auto shoot on also brings up the alerts dialog; the engine is armed only once that is
  // answered with start.
  page->toggleAutoShoot();
  settle();
  EXPECT_TRUE(page->autoShoot());
  EXPECT_EQ(cues.haptics.back(), "success");
  answerAlerts("start");
  EXPECT_TRUE(page->armed());
  ASSERT_TRUE(armedCaptureEngine());
  EXPECT_EQ(armedCaptureEngine()->settings.captureMode, AirplaneCaptureMode::burst);
  EXPECT_EQ(armedCaptureEngine()->source, source);
  // The clock began ten minutes ahead and the animations have used a few seconds, so only the
  // leading digits are compared.
  EXPECT_TRUE(find<CaptureStatusLine>(page)->countdownText().startsWith("T-9:5"))
      << find<CaptureStatusLine>(page)->countdownText().toStdString();
  snapshot("station_transit_shoot_page_armed");

  page->setCaptureMode(AirplaneCaptureMode::movie);
  EXPECT_EQ(armedCaptureEngine()->settings.captureMode, AirplaneCaptureMode::movie) << "a new engine follows";
  auto other = connectSource();
  EXPECT_EQ(armedCaptureEngine()->source, other) << "another active source renews the engine";

  // While armed, the same button disarms at once, without a dialog, and takes the engine away with
  // the alerts.
  page->toggleTransitAlerts();
  settle();
  EXPECT_FALSE(page->armed());
  EXPECT_FALSE(armedCaptureEngine());
}

TEST_F(StationTransitShootPageTest, ChangedLeadsAndTrackingRenewTheArmedEngine) {
  StationTransitShootPage* page = open();
  auto source = connectSource();
  page->toggleTransitAlerts();
  answerAlerts("start");
  // The test keeps its own hold on the first engine, so that it can still be looked at after the
  // page has replaced it.
  const auto first = armedCaptureEngine();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->settings.captureMode, AirplaneCaptureMode::off) << "alerts only: the user presses the shutter";
  // The ready lead comes first and the warm-up lead second; only the second one is looked up in
  // the engine's settings here.
  page->setLeads(Duration::seconds(150), Duration::seconds(25));
  ASSERT_NE(armedCaptureEngine(), first);
  EXPECT_EQ(armedCaptureEngine()->settings.warmupLead, Duration::seconds(25));
  // The replaced engine has to be disposed, or two engines would be working towards the same
  // transit.
  EXPECT_TRUE(first->disposed);
  const auto second = armedCaptureEngine();
  page->selectMarker(TransitAlertMarker::ready);
  EXPECT_EQ(armedCaptureEngine(), second) << "a marker changes nothing the engine uses";
  page->setTrackingMount(true);
  EXPECT_TRUE(armedCaptureEngine()->settings.trackingMount);

  // Another page of the same transit takes the stored choice, and its sync
  // puts its own settings (the default leads) into the armed engine.
  auto* again = new StationTransitShootPage({moonTransit(), std::nullopt, TleRecord{}, "t"}, &navigator);
  EXPECT_TRUE(again->trackingMount());
  again->setCaptureMargin(Duration::seconds(3));
  EXPECT_EQ(armedCaptureEngine()->settings.warmupLead, Duration::seconds(30));
  EXPECT_TRUE(armedCaptureEngine()->settings.trackingMount);
  delete again;
}

TEST_F(StationTransitShootPageTest, ACameraGoneAtTheStartShowsOnTheStatusLine) {
  // A 9 s capture centred on the transit begins 4.5 s before it, which is 15.5 s after this start.
  // The step of 16 s below therefore passes the beginning.
  startClockAt(20s);
  StationTransitShootPage* page = open();
  auto source = connectSource();
  page->toggleAutoShoot();
  answerAlerts("start");
  page->toggleSetupExpanded();
  // The source stays the active one and merely reports that it is disconnected, so the engine is
  // not renewed and finds the camera gone when it wants to start.
  source->isConnected = false;
  advance(16s);  // 4.5 s past the capture start
  ASSERT_TRUE(armedCaptureEngine());
  EXPECT_EQ(armedCaptureEngine()->phase, TransitCapturePhase::cameraGone);
  advance(1s);
  EXPECT_EQ(find<CaptureStatusLine>(page)->labelText(), "No camera connected");
  snapshot("station_transit_shoot_page_camera_gone");
}

TEST_F(StationTransitShootPageTest, ARehearsalRunsThePlanningClockThroughTheTransitAndRestoresIt) {
  StationTransitShootPage* page = open();
  // Nothing may be pinned beforehand, since the rehearsal restores the state it found and the last
  // check expects a clock that follows now.
  ASSERT_FALSE(common::context::PlanningContext::instance().clock().pinnedTime());
  page->toggleTransitAlerts();
  answerAlerts("rehearse");
  ASSERT_TRUE(page->rehearsing());
  EXPECT_TRUE(page->setupExpanded());
  EXPECT_FALSE(page->armed()) << "a rehearsal arms nothing";
  // It starts the ready lead and half the capture before the transit (the
  // dialog's exit took a moment of the clock since).
  const DateTime start = kTransit.subtract(Duration::milliseconds(124'500));
  EXPECT_LT(std::abs(page->rehearsalNow().difference(start).inMilliseconds()), 1000);
  const auto pinned = common::context::PlanningContext::instance().clock().pinnedTime();
  ASSERT_TRUE(pinned);
  EXPECT_LT(std::abs(pinned->difference(start).inMilliseconds()), 1000);
  EXPECT_EQ(page->rehearsalEngine()->phase, TransitCapturePhase::waiting);
  advance(120s);  // 4.5 s before the transit: inside the window ± 5 s
  EXPECT_TRUE(rehearsalMoment());
  // This brings the clock to about 5.5 s after the transit, past the end of the capture at 4.5 s,
  // so the engine has finished.
  advance(10s);
  EXPECT_EQ(page->rehearsalEngine()->phase, TransitCapturePhase::done);
  advance(3s);
  EXPECT_FALSE(page->rehearsing()) << "it stops 3 s after its engine ends";
  EXPECT_FALSE(rehearsalMoment());
  EXPECT_FALSE(common::context::PlanningContext::instance().clock().pinnedTime()) << "back to following now";
}

TEST_F(StationTransitShootPageTest, ClosingDuringARehearsalRestoresTheClockAndArmedAlertsOutliveThePage) {
  StationTransitShootPage* page = open();
  // The rehearsal is started directly, without the dialog, because only its end matters here.
  page->startRehearsal();
  settle();
  ASSERT_TRUE(common::context::PlanningContext::instance().clock().pinnedTime());
  // Deleting the page in the middle of a rehearsal has to release the pinned planning time, as
  // nothing else would do so afterwards.
  delete page;
  settle();
  EXPECT_FALSE(common::context::PlanningContext::instance().clock().pinnedTime());

  StationTransitShootPage* second = open();
  second->toggleTransitAlerts();
  answerAlerts("start");
  ASSERT_TRUE(second->armed());
  delete second;
  settle();
  // The armed target is compared by value with one derived afresh from the transit, so it does not
  // depend on the deleted page.
  EXPECT_EQ(armedTransitTarget().value(), transitCaptureTargetOf(moonTransit()));
}

TEST_F(StationTransitShootPageTest, TrackingIsStoredAndKeepsTheTargetCentred) {
  StationTransitShootPage* page = open();
  auto* framing = find<FramingTrackingPanel>(page);
  ASSERT_NE(framing, nullptr);
  page->setTrackingMount(true);
  EXPECT_EQ(platform::Preferences::instance().getBool("station_transit_shoot_tracking"), true);
  // The panel is looked up again because the change of tracking may have replaced it.
  framing = find<FramingTrackingPanel>(page);
  EXPECT_DOUBLE_EQ(framing->offset().x, 0);
  EXPECT_DOUBLE_EQ(framing->offset().y, 0);
  EXPECT_FALSE(framing->warningShown());
  ASSERT_NE(framing->offsetSquare(), nullptr);
  // With no offset the dot sits in the middle of the square.
  EXPECT_EQ(framing->offsetSquare()->dotCentre(), QPointF(42, 42));
  // The second page gets no tracking choice from the test, so a true value can only come from the
  // preferences.
  StationTransitShootPage* next = new StationTransitShootPage({moonTransit(), std::nullopt, TleRecord{}, "t"}, &navigator);
  EXPECT_TRUE(next->trackingMount()) << "read back by the next page";
  delete next;
}

TEST_F(StationTransitShootPageTest, AScanResultOfThisTransitIsShown) {
  StationTransitShootPage* page = open();
  EXPECT_FALSE(page->scanText());
  // Results are matched by this key: the "satellite:" prefix followed by the capture key of the
  // page's target.
  const std::string key = "satellite:" + transitCaptureKey(page->target());
  camera::latestTransitScanResult().setValue(camera::TransitScanResult{key, true, 12, {"stack.png"}});
  EXPECT_EQ(page->scanText(),
            "Station found in 12 frames — the stacked sequence image is exported beside the recording.");
  // A result for another transit must neither show here nor push out the one this page already
  // has.
  camera::latestTransitScanResult().setValue(camera::TransitScanResult{"satellite:other|1", false, {}, {}});
  EXPECT_TRUE(page->scanText()->startsWith("Station found in 12"));
  // A later result under the same key does replace the earlier one.
  camera::latestTransitScanResult().setValue(camera::TransitScanResult{key, false, {}, {}});
  EXPECT_EQ(page->scanText(), "The recording was scanned — no station found in it.");
  // Both stores are app-wide and the fixture does not reset them, so the test empties them itself.
  camera::latestTransitScanResult().setValue(std::nullopt);
  camera::transitScanResults().clear();
}

TEST_F(StationTransitShootPageTest, FramingChipsUnderAPreviewMarkTheCurrentFocalLength) {
  framingPreviewHook() = [](const StationTransitPrediction&, double, const DateTime&, const DateTime&, bool) {
    return new QLabel("preview");
  };
  FramingTrackingParams params{.prediction = moonTransit(), .focalMm = 599.4, .clock = [] { return kTransit; }};
  FramingTrackingPanel near(params, &navigator);
  ASSERT_EQ(near.focalChips().size(), 6u);
  EXPECT_EQ(near.focalChips()[3]->property("current").toBool(), true) << "599.4 mm is the 600 chip";
  // A length 0.6 mm from a chip still marks it, while 1.1 mm away marks none, so the tolerance
  // lies between the two.
  params.focalMm = 598.9;
  FramingTrackingPanel off(params, &navigator);
  for (QAbstractButton* chip : off.focalChips()) EXPECT_FALSE(chip->property("current").toBool());
  double chosen = 0;
  params.setShootFocalLength = [&](double mm) { chosen = mm; };
  FramingTrackingPanel tap(params, &navigator);
  // The last of the six chips stands for 1200 mm, and tapping it only reports that value through
  // the callback.
  tap.focalChips()[5]->click();
  EXPECT_DOUBLE_EQ(chosen, 1200);
  // The hook is shared by the whole process, so it is removed before other tests build a framing
  // panel.
  framingPreviewHook() = nullptr;
}

TEST_F(StationTransitShootPageTest, TheSummaryPanelAndTheModeSelectorFollowTheSource) {
  CaptureSummaryPanel none({.source = nullptr}, &navigator);
  // isHidden tells whether the panel itself was hidden, which isVisible could not show while its
  // parent is not on screen.
  EXPECT_TRUE(none.isHidden());
  auto source = std::make_shared<testing::CaptureSourceRecorder>();
  CaptureSummaryPanel panel({.source = source, .autoShoot = true, .captureMode = AirplaneCaptureMode::burst,
                             .captureSeconds = 9, .sourceNote = QString("note")},
                            &navigator);
  // The order is part of the check: first the hint to start the countdown, then the length of the
  // burst, then the note about the sources.
  ASSERT_EQ(panel.cautions().size(), 3u);
  EXPECT_EQ(panel.cautions()[0], "Tap the alert button in the title bar to start the live countdown, or a rehearsal.");
  EXPECT_TRUE(panel.cautions()[1].startsWith("That is a 9 s burst"));
  EXPECT_EQ(panel.cautions()[2], "note");
  // The recorder built with false reports no capture formats, so the selector is shown but cannot
  // be used.
  auto sharpCap = std::make_shared<testing::CaptureSourceRecorder>(false);
  QWidget* mode = buildCaptureModeSelector({.source = sharpCap}, &navigator);
  EXPECT_FALSE(mode->isEnabled()) << "a bridge without capture formats";
  QWidget* burst = buildCaptureModeSelector({.source = source}, &navigator);
  EXPECT_TRUE(burst->isEnabled());
}

}  // namespace
}  // namespace orvane::aerospace
