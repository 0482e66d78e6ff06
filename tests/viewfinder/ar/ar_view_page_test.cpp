/*
 * Drives a whole AR page in a real window over a simulated camera. The first test follows the page
 * from construction, through the building of its layers, to a shutter press that fails. The second
 * pushes the page on a navigator and steps frames and animation time by hand until the safety
 * notice and the compass dialog appear. Camera service, preferences and capture controller are
 * shared by the whole process, so each test sets what it needs before the page exists and puts the
 * camera service back after the window has gone.
 */
#include "viewfinder/ar/ui/ar_view_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/microtask_queue.h"
#include "platform/services/app_lifecycle.h"
#include "simulated_device_camera.h"
#include "support/task_runner.h"
#include "viewfinder/capture/ui/capture_feedback.h"
#include "viewfinder/capture/vr_capture_controller.h"
#include "viewfinder/ar/device_camera.h"
#include "viewfinder/ar/ui/ar_camera_preview.h"
#include "viewfinder/page/viewfinder_setting_values.h"
#include "viewfinder/ar/ar_location_source.h"
#include "viewfinder/ar/ui/ar_date_header.h"
#include "viewfinder/ar/ui/ar_safety_notice.h"
#include "viewfinder/calibration/ui/compass_interference_dialog.h"
#include "viewfinder/calibration/ui/compass_warning_badge.h"
#include "viewfinder/overlays/overlay_preferences.h"
#include "common/context/device_attitude.h"
#include "platform/core/async.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include <QLabel>

namespace orvane::viewfinder {
namespace {

// Runs several rounds because one kind of work can queue another: a microtask may post an event,
// and an event may ask for a deletion. Deferred deletions are sent explicitly, since
// processEvents() alone does not deliver them here.
void settle() {
  for (int i = 0; i < 4; ++i) {
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}

TEST(ArViewPageTest, TheCameraPictureFillsThePageUnderTheTopBar) {
  auto camera = std::make_shared<testing::SimulatedCameraService>();
  camera->cameras = {{"b", "back", CameraFacing::back}};
  setDeviceCameraService(camera);
  // The flag is raised beforehand so that the check after construction shows the page lowering it,
  // not merely finding it low.
  viewfinderSettingValues().arActive.setValue(true);
  {
    // The inner scope destroys the window, and the page with it, before the checks on what a
    // closed page leaves behind.
    QWidget window;
    window.resize(420, 760);
    // The English texts are provided before the page is built; the message expected after the
    // failed capture depends on them.
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    window.show();
    platform::services::AppLifecycle::instance().report(platform::services::AppLifecycleState::resumed);
    auto* page = new ArViewPage;
    EXPECT_FALSE(viewfinderSettingValues().arActive.value()) << "the AR session raises the flag, not the page";
    EXPECT_EQ(page->layers(), nullptr) << "the layers wait for the window they stand in";
    layout->addWidget(page);
    settle();
    ASSERT_NE(page->layers(), nullptr);
    EXPECT_EQ(page->layers()->messagePanel(), nullptr);
    EXPECT_NE(page->layers()->shutterButton(), nullptr);
    // The layers cover the full page rectangle, so the top bar lies over the picture and does not
    // push it down.
    EXPECT_EQ(page->layers()->geometry(), page->rect());
    EXPECT_EQ(page->topBar()->geometry(), QRect(0, 0, page->width(), ArViewPage::kTopBarHeight));
    EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/ar_view_page_picture.png"));

    // The shutter takes the picture through the capture controller. The
    // simulated camera takes no still pictures and this desktop's host no
    // screen pictures: the user hears that the capture failed.
    VrCaptureController& controller = VrCaptureController::instance();
    std::vector<std::string> messages;
    std::vector<bool> cues;
    // These callbacks refer to locals of this scope, while the controller outlives it. The
    // presentation is therefore emptied again before the scope ends.
    controller.presentation = {
        .openPictureSheet = [](QWidget*, QByteArray) { ADD_FAILURE() << "no picture to show"; },
        .showMessage = [&](QWidget*, QString message) { messages.push_back(message.toStdString()); },
        .feedback = [&](bool success) { cues.push_back(success); },
    };
    const int before = controller.picturesTaken.value();
    QTest::mouseClick(page->layers()->shutterButton(), Qt::LeftButton);
    // The capture finishes some time after the click. The feedback cue marks its outcome, so the
    // message and the picture count are read only after it.
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !cues.empty(); }, std::chrono::seconds(10)));
    EXPECT_EQ(messages, (std::vector<std::string>{"Couldn't capture the AR view."}));
    EXPECT_EQ(cues, (std::vector<bool>{false}));
    EXPECT_EQ(controller.picturesTaken.value(), before);
    ASSERT_NE(page->flash(), nullptr);
    controller.presentation = {};
  }
  EXPECT_FALSE(VrCaptureController::instance().directCapture) << "the closed page leaves no capture behind";
  settle();
  setDeviceCameraService(nullptr);
}

// Returns the first visible descendant of type T, or null. The dynamic_cast needs no Qt
// meta-object in T. The visibility test makes a dialog that is hidden but not yet deleted count as
// gone, which the checks after closing rely on.
template <typename T>
T* findShown(const QWidget& window) {
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    auto* typed = dynamic_cast<T*>(widget);
    if (typed != nullptr && typed->isVisible()) return typed;
  }
  return nullptr;
}

TEST(ArViewPageTest, OpeningOffersTheSafetyNoticeAndTheCompassBadgeOpensTheInterferenceDialog) {
  auto camera = std::make_shared<testing::SimulatedCameraService>();
  camera->cameras = {{"b", "back", CameraFacing::back}};
  setDeviceCameraService(camera);
  // These switches outlive a page, some in memory and one in the stored preferences. All are
  // cleared so that an earlier run cannot keep the notice from being offered.
  resetArSafetyWarningSuppressedForTesting();
  OverlayPreferences::instance().arSafetyNoticeAcknowledged = false;
  OverlayPreferences::instance().arSafetyNoticeShowing = false;
  platform::Preferences::instance().remove(kSuppressArSafetyWarningKey);
  {
    // Declared before the window, so it is destroyed after the widgets whose animations it drives.
    platform::ui::ManualAnimationClock clock;
    QWidget window;
    window.resize(420, 760);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    auto* navigator = new platform::ui::Navigator(&window);
    navigator->resize(window.size());
    window.show();
    auto* page = new ArViewPage;
    EXPECT_TRUE(OverlayPreferences::instance().arMode) << "the page is the viewfinder's AR mode";
    EXPECT_TRUE(arUsesCurrentLocation().value());
    // The push is not awaited, because the test has to go on while the page is open.
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(page)));
    // One call makes four rounds of queued work, one frame and 400 ms of animation time, so 1600
    // ms pass in all: time for a dialog to fade in or out without real waiting.
    const auto pump = [&] {
      for (int i = 0; i < 4; ++i) {
        settle();
        platform::FrameScheduler::instance().pumpFrame();
        clock.advance(std::chrono::milliseconds(400));
      }
    };
    ArSafetyNotice* notice = nullptr;
    // The notice does not exist right after the push. Pumping inside the condition lets each
    // attempt move the page on before looking again.
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
      pump();
      notice = findShown<ArSafetyNotice>(window);
      return notice != nullptr;
    }));
    ASSERT_NE(page->dateHeader(), nullptr);
    EXPECT_FALSE(page->dateHeader()->dateLabel()->text().isEmpty());
    EXPECT_TRUE(page->dateHeader()->locationNotice()->isVisible());
    EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/ar_view_page_safety_notice.png"));
    QTest::mouseClick(notice->closeButton(), Qt::LeftButton);
    pump();
    EXPECT_EQ(findShown<ArSafetyNotice>(window), nullptr);

    // This desktop measures no heading: the badge warns.
    ASSERT_TRUE(page->compassWarning()->isVisible());
    QTest::mouseClick(page->compassWarning(), Qt::LeftButton);
    CompassInterferenceCard* dialog = nullptr;
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
      pump();
      dialog = findShown<CompassInterferenceCard>(window);
      return dialog != nullptr;
    }));
    EXPECT_NE(dialog->calibrateButton(), nullptr) << "in AR mode the calibration is offered";
    EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/ar_view_page_compass_dialog.png"));
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    pump();
    EXPECT_EQ(findShown<CompassInterferenceCard>(window), nullptr);
    // The queue is drained before the badge is read, as the new accuracy may reach it through a
    // microtask.
    common::DeviceAttitude::instance().setHeadingAccuracy(5);
    platform::drainMicrotasks();
    EXPECT_FALSE(page->compassWarning()->isVisible()) << "a good heading needs no warning";
    // The attitude is shared by the process, so the unmeasured value is put back for whatever test
    // runs next.
    common::DeviceAttitude::instance().setHeadingAccuracy(common::DeviceAttitude::kUnmeasuredHeadingAccuracyDeg);
  }
  // The page raised both flags when it was constructed; they have to fall with it, or the
  // viewfinder would still count as being in AR mode.
  EXPECT_FALSE(OverlayPreferences::instance().arMode);
  EXPECT_FALSE(arUsesCurrentLocation().value());
  settle();
  setDeviceCameraService(nullptr);
}

}  // namespace
}  // namespace orvane::viewfinder
