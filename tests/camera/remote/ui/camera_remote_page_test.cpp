/*
 * Drives the remote page through mouse clicks: connecting a saved or a virtual camera, adding one,
 * live view, the shutter and interval runs. The page reaches its surroundings through callbacks;
 * the fixture answers them from members such as toAdd and hardwareChoice, and records the calls in
 * errors, hardwareOpened and addSheetsOpened. A test therefore sets an answer before the click
 * that asks for it. The clock stands still unless a test moves it, so waits for frames advance it
 * inside the polled condition. Saved cameras are stored outside the fixture, so each test writes
 * its own list before it opens the page.
 */
#include "camera/remote/ui/camera_remote_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "camera/capture/capture_run_controller.h"
#include "camera/capture/manual_interval.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/connections/saved_camera_store.h"
#include "camera/drivers/virtual_camera.h"
#include "camera/drivers/virtual_rig.h"
#include "camera/remote/ui/live_view_area.h"
#include "camera/remote/ui/live_view_frame.h"
#include "camera/remote/ui/live_view_image.h"
#include "camera/remote/ui/round_capture_button.h"
#include "camera/remote/ui/shutter_button.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "platform/core/async.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runLoopUntil;

class CameraRemotePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::LocalizationScope::provide(&window, root::lookupCardMessages(common::parseLocaleName("en")),
                                       root::lookupAppLocalizations(common::parseLocaleName("en")));
    window.resize(390, 720);
    // Kept so that TearDown can put the stored list back; otherwise one test's cameras would still
    // be there for the next.
    previousSaved = savedCameras().value();
  }
  // The page goes first, so it is not around to react to the disconnects. The stored list is
  // restored last, after everything that might still change it.
  void TearDown() override {
    delete page;
    orvane::testing::runTask(manager.disconnectAllCameras());
    orvane::testing::runTask(saveSavedCameras(previousSaved));
  }
  // The Hardware button's virtual camera.
  void startVirtualCamera() {
    // Set before the click, because the page asks chooseHardwareKind in answer to it.
    hardwareChoice = HardwareKind::virtualRig;
    QTest::mouseClick(named<QWidget>("hardwareButton"), Qt::LeftButton);
  }
  // Runs stay null except in the test that shoots intervals. The callbacks capture the fixture, so
  // the page must not outlive it.
  CameraRemotePage* open(std::shared_ptr<CaptureRunController> runs = nullptr) {
    page = new CameraRemotePage(
        false,
        {.manager = &manager,
         .captureRuns = std::move(runs),
         .clock = &clock,
         .staffToolsEnabled = [] { return true; },
         .virtualCamera = [this](std::shared_ptr<VirtualRig> rig) -> CameraDriverFactory {
           // The factory holds the rig by shared pointer, so the rig lives at least as long as the
           // factory that hands it to its drivers.
           return [this, rig] { return std::make_shared<VirtualCamera>(rig, "Virtual Camera", clock); };
         },
         .virtualCameraName = "Virtual Camera",
         .showConnectionError = [this](CameraErrorText, const std::string& error) { errors.push_back(error); },
         .findCameraToAdd = [this]() -> QCoro::Task<std::optional<DiscoveredCamera>> {
           // Counted before the answer is given, so a dismissed sheet counts as well. An empty
           // toAdd is that dismissal.
           ++addSheetsOpened;
           co_return toAdd;
         },
         .chooseHardwareKind = [this](std::optional<bool>) -> QCoro::Task<std::optional<HardwareKind>> {
           co_return hardwareChoice;
         },
         .openHardware = [this](HardwareKind kind) -> QCoro::Task<> {
           hardwareOpened.push_back(kind);
           co_return;
         }},
        &window);
    // The window has no layout, so the page does not take its size by itself.
    page->resize(window.size());
    window.show();
    return page;
  }
  // Gives null when no child has the name, which the tests use to tell whether a row exists yet.
  template <typename T>
  T* named(const char* name) const {
    return page->findChild<T*>(QString::fromLatin1(name));
  }
  void snapshot(const char* name) {
    EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/camera_remote_" + name + ".png"));
  }

  // Clock and lease registry come before the manager, which receives pointers to both; members are
  // destroyed in reverse order, so the manager goes first.
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  QWidget window;
  CameraRemotePage* page = nullptr;
  std::vector<std::string> errors;
  std::vector<SavedCamera> previousSaved;
  std::optional<DiscoveredCamera> toAdd;
  int addSheetsOpened = 0;
  std::optional<HardwareKind> hardwareChoice;
  std::vector<HardwareKind> hardwareOpened;
};

TEST_F(CameraRemotePageTest, TheConnectPanelListsTheSavedCamerasAndTheVirtualCamera) {
  // Stored, as the page loads the list when it opens.
  orvane::testing::runTask(saveSavedCameras({SavedCamera{.id = "wifi:192.168.1.20",
                                                         .model = "ILCE-7M4",
                                                         .brand = CameraBrand::sony,
                                                         .link = CameraLink::wifi,
                                                         .host = "192.168.1.20"},
                                             SavedCamera{.id = "usb:1193:12345",
                                                         .model = "EOS R6",
                                                         .brand = CameraBrand::canon,
                                                         .link = CameraLink::usb,
                                                         .vendorId = 1193,
                                                         .productId = 12345}}));
  open();
  ASSERT_TRUE(page->connectPanel()->isVisibleTo(page));
  // The stored list arrives after the page is built, so the first lookup has to wait. Once one row
  // is there, the other is expected at once.
  ASSERT_TRUE(runLoopUntil([&] { return named<QWidget>("savedCamera:usb:1193:12345") != nullptr; }));
  EXPECT_NE(named<QWidget>("savedCamera:wifi:192.168.1.20"), nullptr);
  EXPECT_NE(named<QWidget>("savedCamera:usb:1193:12345"), nullptr);
  EXPECT_FALSE(named<QLabel>("connectionError")->isVisibleTo(page));
  snapshot("connect_panel");

  // The Hardware button opens the hardware sheet and opens the chosen kind's page.
  auto* hardwareButton = named<QWidget>("hardwareButton");
  ASSERT_NE(hardwareButton, nullptr);
  EXPECT_TRUE(hardwareButton->isVisibleTo(page));
  // The choice is still empty here, so this click is a dismissed sheet. The comparison below
  // expects exactly one opened kind, which also shows that this click opened nothing.
  QTest::mouseClick(hardwareButton, Qt::LeftButton);
  hardwareChoice = HardwareKind::directMount;
  QTest::mouseClick(hardwareButton, Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return !hardwareOpened.empty(); }));
  EXPECT_EQ(hardwareOpened, std::vector<HardwareKind>{HardwareKind::directMount});

  // This manager cannot open saved cameras: the attempt fails and says so.
  QTest::mouseClick(named<QWidget>("savedCamera:wifi:192.168.1.20"), Qt::LeftButton, {}, QPoint(30, 20));
  // The attempt's end, the error callback and the visible label are three separate signs, and all
  // are awaited so that the text is not read too early.
  ASSERT_TRUE(runLoopUntil([&] {
    return !page->state().attemptRunning() && !errors.empty() && named<QLabel>("connectionError")->isVisibleTo(page);
  }));
  EXPECT_EQ(named<QLabel>("connectionError")->text(), "Could not connect to the camera.");
  snapshot("connect_error");
}

TEST_F(CameraRemotePageTest, AddCameraSavesTheFoundCameraInPlaceOfItsEntryAndConnectsIt) {
  // In place before the first save, since that entry carries a password. It ends with the test
  // body, before TearDown writes the former list back.
  orvane::testing::ScopedInMemorySecureStore keyring;
  orvane::testing::runTask(saveSavedCameras({SavedCamera{.id = "wifi:192.168.1.20",
                                                         .model = "ILCE-7M4",
                                                         .brand = CameraBrand::sony,
                                                         .link = CameraLink::wifi,
                                                         .host = "192.168.1.20",
                                                         .accessAuthUsername = "owner",
                                                         .accessAuthPassword = "s3cret"}}));
  open();
  auto* add = named<QPushButton>("addCameraButton");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->text(), "Add Camera");
  // Dismissed: nothing is added.
  QTest::mouseClick(add, Qt::LeftButton);
  // The counter rises as soon as the sheet is asked for, so the wait also needs the add flow to be
  // over before the stored list is checked.
  ASSERT_TRUE(runLoopUntil([&] { return addSheetsOpened == 1 && !page->state().addFlowBusy(); }));
  EXPECT_EQ(savedCameras().value().size(), 1u);

  // Link and host equal those of the stored entry and only the model differs. The id comes out the
  // same, so the entry is replaced: the list still has one camera, now with the new model.
  toAdd = DiscoveredCamera{.name = "ILCE-7M3", .brand = CameraBrand::sony, .link = CameraLink::wifi, .host = "192.168.1.20"};
  QTest::mouseClick(add, Qt::LeftButton);
  // This manager cannot open saved cameras: the attempt runs and fails.
  ASSERT_TRUE(runLoopUntil([&] { return addSheetsOpened == 2 && !page->state().addFlowBusy() && !errors.empty(); }));
  ASSERT_EQ(savedCameras().value().size(), 1u);
  const SavedCamera& saved = savedCameras().value().front();
  EXPECT_EQ(saved.id, "wifi:192.168.1.20");
  EXPECT_EQ(saved.model, "ILCE-7M3");
  EXPECT_EQ(saved.accessAuthUsername, "owner");  // kept where none was typed
  // The attempt uses the freshly saved entry, not the one that was loaded when the page opened.
  EXPECT_EQ(page->state().attemptCamera()->model, "ILCE-7M3");
}

TEST_F(CameraRemotePageTest, TheVirtualCameraShowsItsLiveViewTakesAFrameAndDisconnects) {
  orvane::testing::runTask(saveSavedCameras({}));
  open();
  startVirtualCamera();
  ASSERT_TRUE(runLoopUntil([&] { return page->state().showsLiveCamera(); }));
  ASSERT_TRUE(runLoopUntil([&] { return page->liveView()->isVisibleTo(page); }));
  LiveViewImage* image = page->liveView()->panel()->frame()->image();
  // Every poll moves the clock by one live view period, so that a frame can fall due; with a still
  // clock the loop would run into its limit.
  ASSERT_TRUE(runLoopUntil([&] {
    clock.advance(VirtualCamera::kLiveViewPeriod);
    return image->showsFrame() && !image->image().isNull();
  }));
  snapshot("live_view");

  // A borrowed pointer: the manager's driver owns the camera, so it is used only up to the
  // disconnect below.
  auto* camera = dynamic_cast<VirtualCamera*>(manager.driver().get());
  ASSERT_NE(camera, nullptr);
  // The count is optional, so the test looks for a change from this value instead of a fixed
  // number. It must be read before the click.
  const std::optional<std::int64_t> before = camera->captureCount();
  QTest::mouseClick(page->shutterButton()->round(), Qt::LeftButton, {},
                    page->shutterButton()->round()->rect().center());
  // The capture needs time on the manual clock, which moves 50 ms with each poll until the count
  // changes.
  ASSERT_TRUE(runLoopUntil([&] {
    clock.advance(50ms);
    return camera->captureCount() != before;
  }));

  QTest::mouseClick(named<QPushButton>("disconnectButton"), Qt::LeftButton);
  // The connect panel comes back once the camera is gone, so this wait also covers the driver
  // check that follows.
  ASSERT_TRUE(runLoopUntil([&] { return page->connectPanel()->isVisibleTo(page); }));
  EXPECT_EQ(manager.driver(), nullptr);
  EXPECT_TRUE(errors.empty());
}

TEST_F(CameraRemotePageTest, TheLiveViewsFramesReachThePagesFrameWait) {
  orvane::testing::runTask(saveSavedCameras({}));
  open();
  startVirtualCamera();
  ASSERT_TRUE(runLoopUntil([&] { return page->liveView()->isVisibleTo(page); }));
  // The outer optional stays empty while the wait runs; the inner one tells whether the wait
  // brought a frame.
  std::optional<std::optional<std::vector<std::uint8_t>>> answer;
  // State and result are passed as parameters, not captured. The coroutine keeps its parameters in
  // its own frame, while captures would sit in the temporary lambda, which is gone after this
  // statement although the coroutine may still be suspended.
  platform::runDetached(
      [](CameraRemotePageState& state, std::optional<std::optional<std::vector<std::uint8_t>>>& into) -> QCoro::Task<> {
        into = co_await state.waitForLiveFrames(2);
      }(page->state(), answer));
  ASSERT_TRUE(runLoopUntil([&] {
    clock.advance(VirtualCamera::kLiveViewPeriod);
    return answer.has_value();
  }));
  ASSERT_TRUE(*answer) << "three frames came within the waits";
  const std::optional<QByteArray>& shown = page->liveView()->panel()->newestFrame();
  ASSERT_TRUE(shown);
  // The clock is not moved between the answer and this comparison, so both sides should hold the
  // bytes of the same frame.
  EXPECT_EQ(**answer, std::vector<std::uint8_t>(shown->begin(), shown->end())) << "the newest frame";
}

TEST_F(CameraRemotePageTest, AShutterDragUpStartsAnIntervalRunThatTheButtonCountsDown) {
  orvane::testing::runTask(saveSavedCameras({}));
  // Made by the test and shared with the page, so the test can read the phase directly and has to
  // dispose of it at the end.
  const std::shared_ptr<CaptureRunController> runs = createCaptureRunController(manager, &clock);
  open(runs);
  startVirtualCamera();
  ASSERT_TRUE(runLoopUntil([&] { return page->state().showsLiveCamera() && page->liveView()->isVisibleTo(page); }));
  // Stored before the drag, which starts a run with the schedule it finds. The delay of 10 seconds
  // puts the run into the waiting phase and gives the button its text.
  page->state().storeIntervalSchedule({.startDelaySeconds = 10, .gapSeconds = 5, .frameCount = 3});

  // Screen coordinates grow downwards, so subtracting 40 from y drags upwards. The release happens
  // at the dragged point, not back at the centre.
  const auto dragUp = [this] {
    QWidget* round = page->shutterButton()->round();
    const QPoint centre = round->rect().center();
    QTest::mousePress(round, Qt::LeftButton, {}, centre);
    QTest::mouseMove(round, centre - QPoint(0, 40));
    QTest::mouseRelease(round, Qt::LeftButton, {}, centre - QPoint(0, 40));
  };
  dragUp();
  ASSERT_EQ(runs->phase, IntervalShootPhase::waiting);
  RoundCaptureButton* round = page->shutterButton()->round();
  // Nobody advances the clock, so the run stays at the very start of its delay: the button reads
  // 10 and the progress is 0.
  ASSERT_TRUE(runLoopUntil([&] { return round->params().content.text == "10"; }));
  EXPECT_TRUE(round->params().stopState);
  EXPECT_EQ(round->params().progress, 0.0);
  snapshot("interval_waiting");

  // The same gesture ends a run that is under way.
  dragUp();
  EXPECT_EQ(runs->phase, IntervalShootPhase::idle);
  ASSERT_TRUE(runLoopUntil([&] { return round->params().content.icon == "photo_camera"; }));
  // Idle means no progress value at all, unlike the 0 shown while waiting.
  EXPECT_FALSE(round->params().progress);
  // Done here, while the manager it was created with and the page still exist.
  disposeCaptureRunController(*runs);
}

}  // namespace
}  // namespace orvane::camera
