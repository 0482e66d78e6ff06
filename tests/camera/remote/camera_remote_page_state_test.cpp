/*
 * Exercises the page state as a user and a camera would: connecting, choosing exposure values,
 * following a capture run, loading interval settings and picking hardware. Each test builds the
 * services with callbacks that write into local records, constructs a state, calls initPage and
 * then compares the state with what the connection manager holds. The manager is real and is
 * shared by all page states within a test, so a camera stays connected from one state to the next
 * unless the test disconnects it. Time moves only through the manual clock, and after disposePage
 * a state must stay silent.
 */
#include "camera/remote/camera_remote_page_state.h"

#include <gtest/gtest.h>

#include "camera/camera_error.h"
#include "camera/capture/capture_run_controller.h"
#include "camera/capture/manual_interval.h"
#include "camera/connections/camera_connection_manager.h"
#include "camera/drivers/virtual_camera.h"
#include "camera/drivers/virtual_rig.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/log_capture.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using namespace std::chrono_literals;
using orvane::testing::runTask;

// Collects what the page shows to the user. The service callbacks hold a reference to it, so a
// test declares it before the page state that calls them.
struct Shown {
  std::vector<std::pair<CameraErrorText, std::string>> errors;
  int rigFailures = 0;
};

class CameraRemotePageStateTest : public ::testing::Test {
 protected:
  CameraRemotePageServices services(Shown& shown) {
    return {.manager = &manager,
            .clock = &clock,
            .virtualCamera = [this](std::shared_ptr<VirtualRig> rig) -> CameraDriverFactory {
              // The rig is captured by shared pointer because the camera is built later, when the
              // manager calls this factory.
              return [this, rig] { return std::make_shared<VirtualCamera>(rig, "Virtual Camera", clock); };
            },
            .virtualCameraName = "Virtual Camera",
            .showConnectionError = [&shown](CameraErrorText text,
                                            const std::string& error) { shown.errors.emplace_back(text, error); },
            .showVirtualRigFailed = [&shown] { ++shown.rigFailures; }};
  }
  void TearDown() override { runTask(manager.disconnectAllCameras()); }

  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
};

// Staff-only views need a yes from the staff check; the virtual rig's own
// form of the check also answers yes when no check is installed.
TEST_F(CameraRemotePageStateTest, StaffToolsNeedTheStaffCheckAndTheVirtualRigAlsoStartsWithoutOne) {
  const struct {
    const char* name;
    std::function<bool()> check;
    // The two expectations differ only when no check is installed: staff tools stay hidden, yet
    // the rig may start.
    bool staffTools;
    bool rigStarts;
  } cases[] = {
      {"no check installed", {}, false, true},
      {"not staff", [] { return false; }, false, false},
      {"staff", [] { return true; }, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Shown shown;
    CameraRemotePageServices withCheck = services(shown);
    withCheck.staffToolsEnabled = c.check;
    CameraRemotePageState state(std::move(withCheck));
    state.initPage();
    EXPECT_EQ(state.staffToolsEnabled(), c.staffTools);
    EXPECT_EQ(state.virtualRigOffered(), c.rigStarts);
    // Called even in the row where the rig is not offered, which shows that the start itself
    // refuses and does not rely on a hidden button.
    runTask(state.startVirtualRig());
    EXPECT_EQ(state.showsLiveCamera(), c.rigStarts);
    // The manager outlives the page, so a rig left connected here would make the next row show a
    // live camera from its beginning.
    runTask(state.disconnectCamera());
    state.disposePage();
  }
}

TEST_F(CameraRemotePageStateTest, TheVirtualRigConnectsAndShowsTheLiveCameraWithItsOfferedValues) {
  Shown shown;
  CameraRemotePageState state(services(shown));
  state.initPage();
  EXPECT_TRUE(state.connectPanelShown());
  EXPECT_FALSE(state.showsLiveCamera());
  std::vector<std::optional<std::string>> labels;
  // The connecting label is gone once the start has finished, so it is sampled at each
  // notification while the start runs.
  const auto listening = state.addListener([&] { labels.push_back(state.connectingLabel()); });

  runTask(state.startVirtualRig());
  EXPECT_TRUE(state.showsLiveCamera());
  EXPECT_FALSE(state.attemptRunning());
  // An assertion and not an expectation, since front() on an empty vector is undefined.
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels.front(), "Virtual Camera") << "the label shows while the rig starts";
  EXPECT_FALSE(state.isoChoices().empty());
  EXPECT_FALSE(state.shutterChoices().empty());
  EXPECT_EQ(state.isoValue(), VirtualCamera::startingStatus().iso);
  EXPECT_TRUE(shown.errors.empty());

  // A second start finds the rig's camera and uses it.
  const auto camera = manager.driver();
  // Puts the page back on the panel, so the live view seen after the second start is the work of
  // that start.
  state.showConnectPanel(true);
  runTask(state.startVirtualRig());
  // The same driver object means that no second camera was created.
  EXPECT_EQ(manager.driver(), camera);
  EXPECT_TRUE(state.showsLiveCamera());

  // Disconnected, the offered values go.
  runTask(state.disconnectCamera());
  EXPECT_TRUE(state.connectPanelShown());
  EXPECT_TRUE(state.isoChoices().empty());
  EXPECT_TRUE(state.apertureChoices().empty());
  EXPECT_TRUE(state.shutterChoices().empty());
  // No camera and no pending choice leave nothing to show, so the value is empty and not the last
  // one reported.
  EXPECT_EQ(state.isoValue(), std::nullopt);
}

TEST_F(CameraRemotePageStateTest, AChosenExposureValueIsWrittenAndAWriteWithoutACameraFails) {
  Shown shown;
  CameraRemotePageState state(services(shown));
  state.initPage();
  runTask(state.startVirtualRig());
  const std::vector<std::int64_t> shutters = state.shutterChoices();
  // One choice could be the current value already, and writing it would prove nothing.
  ASSERT_GE(shutters.size(), 2u);
  // Takes the first offered value unless the camera is on it, and then the last, so the write is a
  // real change.
  const std::int64_t chosen = shutters.front() == state.shutterValue() ? shutters.back() : shutters.front();
  runTask(state.chooseExposureValue(ExposureAxis::shutter, chosen));
  // The body took it and reported it back: nothing waits any more.
  EXPECT_EQ(manager.latestCameraStatus()->shutter, chosen);
  EXPECT_EQ(state.shutterValue(), chosen);
  EXPECT_FALSE(state.shutterPending().value.has_value());

  runTask(state.disconnectCamera());
  // A flag instead of EXPECT_THROW, because the message has to be checked along with the type.
  bool failed = false;
  try {
    runTask(state.chooseExposureValue(ExposureAxis::iso, 800));
  } catch (const CameraError& error) {
    failed = std::string(error.what()).find("not connected") != std::string::npos;
  }
  EXPECT_TRUE(failed);
  // Shown while held, then the camera's value (none now) again.
  EXPECT_EQ(state.isoValue(), 800);
  // Goes 1 ms past the hold, so the test does not depend on what happens exactly at its end.
  clock.advance(CameraRemotePageState::kPendingHold + 1ms);
  EXPECT_EQ(state.isoValue(), std::nullopt);
}

TEST_F(CameraRemotePageStateTest, WithoutStaffToolsOrAVirtualCameraTheRigDoesNotStart) {
  Shown shown;
  CameraRemotePageServices off = services(shown);
  off.staffToolsEnabled = [] { return false; };
  CameraRemotePageState state(off);
  state.initPage();
  runTask(state.startVirtualRig());
  // The refusal comes before a driver is created or a label set, so nothing has to be undone.
  EXPECT_EQ(manager.driver(), nullptr);
  EXPECT_FALSE(state.connectingLabel().has_value());
}

TEST_F(CameraRemotePageStateTest, ConnectingTheCameraThatIsConnectedAlreadyOnlyLeavesThePanel) {
  Shown shown;
  CameraRemotePageState state(services(shown));
  state.initPage();
  runTask(state.startVirtualRig());
  // The rig was not opened from a saved camera, so its id is set by hand. The match with the id
  // passed to connectSavedFromPage is what makes it the camera already connected.
  manager.setActiveSavedCameraId("cam-1");
  state.showConnectPanel(true);
  const auto camera = manager.driver();
  // Compared along with the driver afterwards: an unchanged number rules out a disconnect followed
  // by a reconnect.
  const std::int64_t generation = manager.connectionGeneration();
  runTask(state.connectSavedFromPage(SavedCamera{.id = "cam-1", .model = "Virtual Camera"}));
  EXPECT_FALSE(state.connectPanelShown());
  EXPECT_EQ(manager.driver(), camera);
  EXPECT_EQ(manager.connectionGeneration(), generation) << "no disconnect, no reconnect";
  // The shortcut is taken before an attempt is recorded, so no attempt is left on the page.
  EXPECT_FALSE(state.attemptCamera().has_value());
}

TEST_F(CameraRemotePageStateTest, AFailureTheManagerReportsIsShownOnceAndKept) {
  Shown shown;
  CameraRemotePageState state(services(shown));
  state.initPage();
  const SavedCamera camera{.id = "wifi:10.0.0.9",
                           .model = "ILCE-7M4",
                           .brand = CameraBrand::sony,
                           .link = CameraLink::wifi,
                           .host = "10.0.0.9"};
  // The manager of the test has no way to open a saved camera.
  runTask(state.connectSavedFromPage(camera));
  ASSERT_EQ(shown.errors.size(), 1u);
  EXPECT_EQ(shown.errors[0].second, "not available");
  EXPECT_EQ(shown.errors[0].first, CameraErrorText::connect);
  EXPECT_EQ(state.connectionError(), "not available");
  EXPECT_EQ(state.connectionErrorText(), CameraErrorText::connect);
  // The page takes the error over and clears it at the manager, which keeps later notifications
  // from showing it again.
  EXPECT_EQ(manager.lastConnectionError(), std::nullopt) << "the manager forgets it once shown";
  EXPECT_TRUE(state.connectPanelShown());
  EXPECT_FALSE(state.attemptRunning());
  // The attempted camera is kept after the failure, next to the error text.
  EXPECT_EQ(state.attemptCamera(), camera);

  // A quick connection leaves the panel where it is and fails the same way.
  runTask(state.quickConnectSaved(camera));
  // The text is the same as before and is still shown again: each failure counts, not each
  // distinct text.
  EXPECT_EQ(shown.errors.size(), 2u);
  EXPECT_FALSE(state.quickConnectingId().has_value());
}

TEST_F(CameraRemotePageStateTest, AClosedPageChangesNothingAndShowsNothing) {
  Shown shown;
  CameraRemotePageState state(services(shown));
  state.initPage();
  int notified = 0;
  // Added while the page is open, so a count of zero shows that closing silences a listener that
  // was already there.
  const auto listening = state.addListener([&] { ++notified; });
  state.disposePage();
  // Connects through the manager and not through the page, as a change that an open page would
  // pick up.
  runTask(manager.connectWithDriver(
      [this] { return std::make_shared<VirtualCamera>(std::make_shared<VirtualRig>(), "Virtual Camera", clock); },
      CameraLink::usb));
  EXPECT_EQ(notified, 0);
  EXPECT_TRUE(state.isoChoices().empty());
  EXPECT_TRUE(shown.errors.empty());
}

TEST_F(CameraRemotePageStateTest, ACaptureRunFlashesEachShotAndShowsItsSummaryAndErrorsOnce) {
  Shown shown;
  std::vector<CaptureRunSummary> summaries;
  std::vector<std::string> runErrors;
  CameraRemotePageServices withRuns = services(shown);
  // The test keeps this handle and plays the run itself, setting the controller's fields and
  // calling notify, so no camera is triggered.
  const std::shared_ptr<CaptureRunController> runs = createCaptureRunController(manager, &clock);
  withRuns.captureRuns = runs;
  withRuns.showRunSummary = [&](const CaptureRunSummary& summary) { summaries.push_back(summary); };
  withRuns.showRunError = [&](const std::string& error) { runErrors.push_back(error); };
  CameraRemotePageState state(withRuns);
  state.initPage();

  runs->phase = IntervalShootPhase::firing;
  runs->triggersFired = 1;
  runs->notify();
  runs->triggersFired = 2;
  runs->notify();
  // Nothing changed since the last call. The flash follows the growing trigger count, 1 and then
  // 2, and not the number of notifications.
  runs->notify();
  EXPECT_EQ(state.flashes(), 2) << "one flash a shot";

  runs->lastError = "busy";
  runs->notify();
  // The error text is still in place at the second call, so the page has to remember what it has
  // shown.
  runs->notify();
  EXPECT_EQ(runErrors, (std::vector<std::string>{"busy"})) << "one message a distinct text";

  // A run that ended without a shot shows no summary; one with shots, once.
  runs->phase = IntervalShootPhase::finished;
  // Zero finished frames suppress the summary, but the run is still acknowledged: the page itself
  // sets the phase back to idle.
  runs->summary = CaptureRunSummary{.framesDone = 0};
  runs->notify();
  EXPECT_TRUE(summaries.empty());
  EXPECT_EQ(runs->phase, IntervalShootPhase::idle) << "a finished run is acknowledged";
  // The phase is idle by now and is not set again, so the new summary alone is what makes the page
  // show it.
  runs->summary = CaptureRunSummary{.framesDone = 2, .framesPlanned = 2};
  runs->notify();
  runs->notify();
  ASSERT_EQ(summaries.size(), 1u);
  EXPECT_EQ(summaries[0].framesDone, 2);
  // The test created the controller and so also disposes of it, while the manager it was made for
  // still exists.
  disposeCaptureRunController(*runs);
}

// Needs no fixture, because reconcilePendingValue works only on its arguments. It returns the
// value to show and clears the pending one, passed by reference, when the camera reports that same
// value.
TEST(PendingCameraValue, ADialledValueShowsUntilTheCameraReportsIt) {
  PendingCameraValue pending;
  EXPECT_EQ(reconcilePendingValue(pending, 100), 100) << "nothing dialled: the camera's value";
  pending.value = 800;
  EXPECT_EQ(reconcilePendingValue(pending, 400), 800) << "the old value keeps the dialled one on screen";
  EXPECT_EQ(pending.value, 800);
  // A camera that reports nothing has not confirmed anything, so 800 stays on screen and stays
  // pending.
  EXPECT_EQ(reconcilePendingValue(pending, std::nullopt), 800);
  EXPECT_EQ(reconcilePendingValue(pending, 800), 800);
  EXPECT_EQ(pending.value, std::nullopt) << "the report of the dialled value ends the wait";
  // The same report of 400 that was held back earlier now gets through, since nothing is pending
  // any more.
  EXPECT_EQ(reconcilePendingValue(pending, 400), 400);
}

TEST_F(CameraRemotePageStateTest, IntervalSettingsLoadWithTheirDefaultsAndAnOldSubSecondGapAsNone) {
  platform::Preferences& preferences = platform::Preferences::instance();
  // Preferences are one shared instance, so values left by earlier code would hide the defaults.
  // The loop at the end of the test removes the keys again for whatever runs next.
  for (const char* key : {"delay", "interval", "hold", "shots"})
    preferences.remove(std::string("ridizu.interval.") + key);
  Shown shown;
  {
    CameraRemotePageState state(services(shown));
    state.initPage();
    EXPECT_EQ(state.intervalSettings().startDelaySeconds, 0);
    EXPECT_EQ(state.intervalSettings().gapSeconds, 5.0);
    EXPECT_EQ(state.intervalSettings().exposureSeconds, 0);
    EXPECT_EQ(state.intervalSettings().frameCount, 50);
  }
  const struct {
    double gap;
    // Gaps under one second load as 0 and the others unchanged: 0.999 becomes 0, while 1.0 stays
    // 1.0.
    double loaded;
  } gaps[] = {{0.5, 0}, {0.999, 0}, {1.0, 1.0}, {0.0, 0.0}, {7.5, 7.5}};
  for (const auto& g : gaps) {
    preferences.setDouble("ridizu.interval.interval", g.gap);
    // The stored names differ from the fields they fill: `interval` is the gap, `hold` the
    // exposure and `shots` the frame count.
    preferences.setInt("ridizu.interval.delay", 3);
    preferences.setInt("ridizu.interval.hold", 2);
    // A stored 0 must survive loading and not be mistaken for an absent value, which would give
    // the default of 50.
    preferences.setInt("ridizu.interval.shots", 0);
    CameraRemotePageState state(services(shown));
    // Settings are read when a page is initialised, so each row needs a new state after its values
    // are stored.
    state.initPage();
    EXPECT_EQ(state.intervalSettings().gapSeconds, g.loaded) << g.gap;
    EXPECT_EQ(state.intervalSettings().startDelaySeconds, 3);
    EXPECT_EQ(state.intervalSettings().exposureSeconds, 2);
    EXPECT_EQ(state.intervalSettings().frameCount, 0) << "0 means unlimited";
  }
  for (const char* key : {"delay", "interval", "hold", "shots"})
    preferences.remove(std::string("ridizu.interval.") + key);
}

}  // namespace
}  // namespace orvane::camera

namespace orvane::camera {
namespace {

TEST_F(CameraRemotePageStateTest, AChosenHardwareKindStartsTheRigOrOpensItsPageAndADismissalDoesNothing) {
  Shown shown;
  CameraRemotePageServices withSheet = services(shown);
  // Captured by reference, like the choice below, so the answers can change between calls on the
  // same page.
  bool staff = true;
  std::optional<HardwareKind> choice;
  // Three answers are possible: staff, not staff, or no check installed, which is the empty
  // optional.
  std::vector<std::optional<bool>> asked;
  std::vector<HardwareKind> opened;
  withSheet.staffToolsEnabled = [&] { return staff; };
  withSheet.chooseHardwareKind = [&](std::optional<bool> staffTools) -> QCoro::Task<std::optional<HardwareKind>> {
    asked.push_back(staffTools);
    co_return choice;
  };
  withSheet.openHardware = [&](HardwareKind kind) -> QCoro::Task<> {
    opened.push_back(kind);
    co_return;
  };
  CameraRemotePageState state(withSheet);
  state.initPage();

  // No kind is chosen yet, which is how the sheet reports that it was dismissed.
  runTask(state.chooseHardwareKind());
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(manager.driver(), nullptr);

  for (HardwareKind kind : {HardwareKind::directMount, HardwareKind::sharpCap, HardwareKind::focuser}) {
    choice = kind;
    runTask(state.chooseHardwareKind());
  }
  EXPECT_EQ(opened,
            (std::vector<HardwareKind>{HardwareKind::directMount, HardwareKind::sharpCap, HardwareKind::focuser}));
  // These kinds only open their own page and leave the camera connection alone.
  EXPECT_EQ(manager.driver(), nullptr);

  choice = HardwareKind::virtualRig;
  runTask(state.chooseHardwareKind());
  EXPECT_TRUE(state.showsLiveCamera());
  // Still the three from before: the virtual rig is started directly and does not pass through
  // openHardware.
  EXPECT_EQ(opened.size(), 3u);

  staff = false;
  choice.reset();
  runTask(state.chooseHardwareKind());
  EXPECT_EQ(asked.back(), false);
  EXPECT_EQ(asked.front(), true);

  // Without a staff check the sheet is told so; a closed page asks nothing.
  CameraRemotePageServices unchecked = withSheet;
  // Assigning nullptr empties the function, so the page can tell a missing check from one that
  // answers no.
  unchecked.staffToolsEnabled = nullptr;
  CameraRemotePageState other(unchecked);
  other.initPage();
  runTask(other.chooseHardwareKind());
  EXPECT_EQ(asked.back(), std::nullopt);
  // The count is taken before closing, because a closed page must return before it reaches the
  // sheet at all.
  const std::size_t asks = asked.size();
  other.disposePage();
  runTask(other.chooseHardwareKind());
  EXPECT_EQ(asked.size(), asks);
}

}  // namespace
}  // namespace orvane::camera
