/*
 * Checks the state behind the adaptive timelapse panel: which blocker a camera reading leads to,
 * which button and action follow from it, and which answers are thrown away. The scripted camera
 * answers through completers, so a test can start a read or a pretest, look at the state while it
 * is pending, then complete it and run the task to its end. A new read, a changed choice or
 * closing the sheet makes an earlier or pending pretest result void, and several tests interrupt
 * an operation to prove it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "planning/exposure/timelapse/adaptive_timelapse_panel_state.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

using camera::CameraBrand;
using P = TimelapseExposurePriority;

// A reading that blocks nothing for a supported brand; tests spoil one field at a time to get a
// particular blocker.
CameraExposureReadiness readyCamera() {
  return CameraExposureReadiness{.currentExposure = CameraExposure{.iso = 100, .fNumber = 8, .shutterSeconds = 0.01},
                                 .exposureModeName = "M",
                                 .manualExposure = true,
                                 .focusModeName = "MF",
                                 .manualFocus = true,
                                 .jpegPhotoReturn = true};
}

TEST(PreparationBlocker, TheFirstBlockerThatAppliesWins) {
  const auto ready = readyCamera();
  // Edits a copy, so `ready` stays intact and each case differs from it in the one fact its lambda
  // changes.
  auto without = [&](auto edit) {
    CameraExposureReadiness r = ready;
    edit(r);
    return std::optional<CameraExposureReadiness>(r);
  };
  using B = PreparationBlocker;
  // Rows follow the order of precedence. Several make more than one blocker apply: the first has a
  // read in progress, a failure, no reading and no brand, and reading still wins. The Fuji row
  // also lacks manual exposure, yet the brand is reported.
  const struct {
    bool reading;
    bool failed;
    std::optional<CameraExposureReadiness> readiness;
    std::optional<CameraBrand> brand;
    std::optional<B> blocker;
    const char* what;
  } cases[] = {
      {true, true, std::nullopt, std::nullopt, B::readingCamera, "reading comes first"},
      {false, true, ready, CameraBrand::sony, B::probeFailed, "a read error"},
      {false, false, std::nullopt, CameraBrand::sony, B::probeFailed, "nothing read"},
      {false, false, without([](auto& r) { r.manualExposure = false; }), CameraBrand::fuji, B::unsupportedBrand,
       "brand before exposure"},
      {false, false, ready, std::nullopt, B::unsupportedBrand, "no brand (SharpCap)"},
      {false, false, without([](auto& r) { r.currentExposure.reset(); }), CameraBrand::canon, B::manualExposure,
       "no current exposure"},
      {false, false, without([](auto& r) { r.manualExposure = false; }), CameraBrand::nikon, B::manualExposure,
       "exposure not manual"},
      {false, false, without([](auto& r) { r.manualFocus = false; }), CameraBrand::canon, B::manualFocus,
       "focus not manual"},
      {false, false, without([](auto& r) { r.jpegPhotoReturn = false; }), CameraBrand::canon, B::jpegUnavailable,
       "no matched JPEG"},
      {false, false, ready, CameraBrand::sony, std::nullopt, "ready"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(findPreparationBlocker(c.reading, c.failed, c.readiness, c.brand), c.blocker) << c.what;
  }
}

TEST(PreparationBlocker, OnlySonyCanonAndNikonAreSupported) {
  EXPECT_TRUE(isAdaptiveBrandSupported(CameraBrand::sony));
  EXPECT_TRUE(isAdaptiveBrandSupported(CameraBrand::canon));
  EXPECT_TRUE(isAdaptiveBrandSupported(CameraBrand::nikon));
  EXPECT_FALSE(isAdaptiveBrandSupported(CameraBrand::fuji));
  EXPECT_FALSE(isAdaptiveBrandSupported(CameraBrand::panasonic));
  EXPECT_FALSE(isAdaptiveBrandSupported(CameraBrand::olympus));
  // A missing brand counts as unsupported, not as a failed reading.
  EXPECT_FALSE(isAdaptiveBrandSupported(std::nullopt));
}

// A camera whose answers the test gives, one read and one pretest at a time;
// nextRead() sets up the answer of the following read.
struct ScriptedCamera {
  // Held by shared_ptr so that nextRead() can replace it while a read that is already waiting
  // keeps the old one.
  std::shared_ptr<platform::Completer<CameraExposureReadiness>> read =
      std::make_shared<platform::Completer<CameraExposureReadiness>>();
  std::shared_ptr<platform::Completer<JpegPretestResult>> shot =
      std::make_shared<platform::Completer<JpegPretestResult>>();
  std::shared_ptr<std::set<P>> askedWith = std::make_shared<std::set<P>>();
  // Starts at -1 so that a request for 0 can be told apart from no request at all.
  std::shared_ptr<double> askedTolerance = std::make_shared<double>(-1);

  AdaptiveTimelapseCamera camera(CameraBrand brand = CameraBrand::sony) const {
    AdaptiveTimelapseCamera c;
    c.brand = brand;
    // The name stays the same whatever brand is passed; the blocker is decided from `brand`.
    c.brandName = "Sony";
    c.intervalSeconds = 10;
    // The script outlives the camera; each read takes its completer then.
    c.readReadiness = [this]() -> QCoro::Task<CameraExposureReadiness> {
      // The local copy lives in the coroutine frame and keeps the completer alive across the wait,
      // even if nextRead() swaps the member meanwhile.
      auto answer = read;
      co_return co_await *answer;
    };
    // The shared pointers are captured by value, so the test reads the recorded request through
    // the same objects the callback writes to.
    c.takePretest = [shot = shot, asked = askedWith, tolerance = askedTolerance](
                        AdaptiveJpegPretest request) -> QCoro::Task<JpegPretestResult> {
      *asked = request.priorities;
      *tolerance = request.sunTolerance;
      co_return co_await *shot;
    };
    return c;
  }
  // A completer gives one answer, so a second read needs a new one. Call this before starting that
  // read, because the read picks its completer when it begins.
  void nextRead() { read = std::make_shared<platform::Completer<CameraExposureReadiness>>(); }
};

// The text is no real JPEG; these tests need just a successful status with a measurement attached.
JpegPretestResult goodShot() {
  return {AdaptiveTimelapseJpegPretestStatus::success, "jpeg", JpegPretestMeasurement{.width = 4, .height = 3}};
}

TEST(AdaptiveTimelapsePanelState, TheButtonFollowsTheStateTable) {
  ScriptedCamera script;
  auto state = std::make_shared<AdaptiveTimelapsePanelState>(script.camera());
  // A new state counts as reading before any read was started, so the panel does not offer a test
  // shot on facts it does not have.
  EXPECT_EQ(state->button(), PanelButton::pretestUnavailable) << "reading at first";
  EXPECT_EQ(state->buttonAction(), PanelButtonAction::none);
  auto reading = state->readCameraReadiness(false);
  script.read->complete(readyCamera());
  orvane::testing::runTask(std::move(reading));
  EXPECT_EQ(state->button(), PanelButton::testShotAndCheck);
  EXPECT_EQ(state->buttonAction(), PanelButtonAction::runPretest);

  auto pretest = state->runJpegPretest();
  // The pretest is suspended on the camera's answer here, which makes the in-between button
  // visible.
  EXPECT_EQ(state->button(), PanelButton::takingTestShot);
  EXPECT_EQ(state->buttonAction(), PanelButtonAction::none);
  script.shot->complete(goodShot());
  orvane::testing::runTask(std::move(pretest));
  // The same action as before, but a stored result turns the first shot's label into the one for a
  // retake.
  EXPECT_EQ(state->button(), PanelButton::retakeAndCheck);
  EXPECT_EQ(state->buttonAction(), PanelButtonAction::runPretest);

  // Blocked by a camera fact: read again.
  script.nextRead();
  auto again = state->readCameraReadiness(true);
  CameraExposureReadiness autofocus = readyCamera();
  autofocus.manualFocus = false;
  script.read->complete(autofocus);
  orvane::testing::runTask(std::move(again));
  EXPECT_EQ(state->blocker(), PreparationBlocker::manualFocus);
  // Manual focus can be switched on at the camera, so the button offers another read instead of
  // going dead.
  EXPECT_EQ(state->button(), PanelButton::checkCameraAgain);
  EXPECT_EQ(state->buttonAction(), PanelButtonAction::readCameraAgain);

  // An unsupported brand: nothing to do.
  ScriptedCamera fuji;
  auto fujiState = std::make_shared<AdaptiveTimelapsePanelState>(fuji.camera(CameraBrand::fuji));
  auto fujiRead = fujiState->readCameraReadiness(false);
  // The reading itself is in order, so the brand alone blocks. Another read could not change that,
  // which is why the button has no action, unlike with the focus blocker above.
  fuji.read->complete(readyCamera());
  orvane::testing::runTask(std::move(fujiRead));
  EXPECT_EQ(fujiState->blocker(), PreparationBlocker::unsupportedBrand);
  EXPECT_EQ(fujiState->button(), PanelButton::pretestUnavailable);
  EXPECT_EQ(fujiState->buttonAction(), PanelButtonAction::none);
}

TEST(AdaptiveTimelapsePanelState, AReadClearsTheResultAndAConfirmedOneTellsTheUser) {
  ScriptedCamera script;
  auto state = std::make_shared<AdaptiveTimelapsePanelState>(script.camera());
  int confirmations = 0;
  // Called for a read started with true and not for one started with false: the first read leaves
  // the count at 0, the second brings it to 1.
  state->onReadConfirmed = [&] { ++confirmations; };
  auto first = state->readCameraReadiness(false);
  script.read->complete(readyCamera());
  orvane::testing::runTask(std::move(first));
  EXPECT_EQ(confirmations, 0);
  auto pretest = state->runJpegPretest();
  script.shot->complete(goodShot());
  orvane::testing::runTask(std::move(pretest));
  // Opened here so that the check at the end can show the new read closing the details along with
  // the result.
  state->toggleDetails();
  ASSERT_TRUE(state->pretestResult());

  script.nextRead();
  auto again = state->readCameraReadiness(true);
  // Checked before the camera answers: the old result must vanish when the read starts, or it
  // would be shown beside camera facts it was not taken with.
  EXPECT_TRUE(state->readingCamera());
  EXPECT_FALSE(state->pretestResult()) << "cleared when the read starts";
  script.read->complete(readyCamera());
  orvane::testing::runTask(std::move(again));
  EXPECT_FALSE(state->readingCamera());
  EXPECT_FALSE(state->detailsShown());
  EXPECT_EQ(confirmations, 1);
}

TEST(AdaptiveTimelapsePanelState, AFailedOrImpossibleReadIsAProbeFailure) {
  ScriptedCamera script;
  auto state = std::make_shared<AdaptiveTimelapsePanelState>(script.camera());
  auto reading = state->readCameraReadiness(false);
  // The exception stays inside the state: its text becomes the read error, and the task itself
  // finishes normally.
  script.read->completeError(std::make_exception_ptr(std::runtime_error("link dropped")));
  orvane::testing::runTask(std::move(reading));
  EXPECT_EQ(state->readError(), "link dropped");
  EXPECT_EQ(state->blocker(), PreparationBlocker::probeFailed);

  AdaptiveTimelapseCamera none;  // no camera connected: nothing to read with
  auto empty = std::make_shared<AdaptiveTimelapsePanelState>(none);
  // Without a read callback the attempt still ends as an ordinary probe failure, and the button
  // offers to try again.
  orvane::testing::runTask(empty->readCameraReadiness(false));
  EXPECT_TRUE(empty->readError());
  EXPECT_EQ(empty->blocker(), PreparationBlocker::probeFailed);
  EXPECT_EQ(empty->button(), PanelButton::checkCameraAgain);
}

TEST(AdaptiveTimelapsePanelState, APretestWithoutOperationOrWithAFailureIsACaptureFailure) {
  ScriptedCamera script;
  AdaptiveTimelapseCamera camera = script.camera();
  // An empty callback stands for a camera that cannot take a pretest; the state must answer with a
  // result, not leave the button on takingTestShot.
  camera.takePretest = {};
  auto state = std::make_shared<AdaptiveTimelapsePanelState>(camera);
  orvane::testing::runTask(state->runJpegPretest());
  ASSERT_TRUE(state->pretestResult());
  EXPECT_EQ(state->pretestResult()->status, AdaptiveTimelapseJpegPretestStatus::captureFailed);

  auto failing = std::make_shared<AdaptiveTimelapsePanelState>(script.camera());
  auto pretest = failing->runJpegPretest();
  // A throwing camera ends in the same status as a missing operation, so the panel has one failure
  // to show for both.
  script.shot->completeError(std::make_exception_ptr(std::runtime_error("shutter jammed")));
  orvane::testing::runTask(std::move(pretest));
  ASSERT_TRUE(failing->pretestResult());
  EXPECT_EQ(failing->pretestResult()->status, AdaptiveTimelapseJpegPretestStatus::captureFailed);
}

TEST(AdaptiveTimelapsePanelState, AChangeDuringThePretestDropsItsResult) {
  ScriptedCamera script;
  auto state = std::make_shared<AdaptiveTimelapsePanelState>(script.camera());
  int shown = 0;
  state->onResultShown = [&] { ++shown; };
  // No read has been made, so buttonAction() would offer nothing, yet the direct call starts the
  // pretest: the blocker governs the button, not this method.
  auto pretest = state->runJpegPretest();
  // Filled as soon as the call returns, which shows that the request goes out before the pretest
  // first suspends.
  EXPECT_EQ(*script.askedWith, (std::set<P>{P::skyAndClouds})) << "asked with a copy of the priorities";
  EXPECT_EQ(*script.askedTolerance, 0.0) << "the sheet asks for no sun tolerance";
  // A second press while one runs does nothing.
  orvane::testing::runTask(state->runJpegPretest());
  // The shot under way was asked for with the old set, so its answer no longer fits and is dropped
  // without onResultShown. The running flag must still be cleared, or no further pretest could
  // start.
  state->setPriorities({P::skyAndClouds, P::cityLights});
  script.shot->complete(goodShot());
  orvane::testing::runTask(std::move(pretest));
  EXPECT_FALSE(state->pretestRunning());
  EXPECT_FALSE(state->pretestResult());
  EXPECT_EQ(shown, 0);
}

TEST(AdaptiveTimelapsePanelState, ChoosingMoonsetDiscardsTheResultAndAddsTheMoon) {
  ScriptedCamera script;
  auto state = std::make_shared<AdaptiveTimelapsePanelState>(script.camera());
  auto pretest = state->runJpegPretest();
  script.shot->complete(goodShot());
  orvane::testing::runTask(std::move(pretest));
  state->toggleDetails();
  // Taken after the pretest has finished, so the rise checked below comes from the subject change
  // alone.
  const auto counter = state->changeCounter();
  state->setSubject(TimelapseSubject::moonset);
  EXPECT_FALSE(state->pretestResult());
  EXPECT_FALSE(state->detailsShown());
  // Tests for greater, not for an exact step, because choosing moonset changes both the subject
  // and the priorities.
  EXPECT_GT(state->changeCounter(), counter);
  // The sky priority was there from the start; moonset adds the moon beside it instead of
  // replacing the set.
  EXPECT_EQ(state->priorities(), (std::set<P>{P::skyAndClouds, P::moon}));
  // Day to night adds nothing; the moon stays until the user removes it.
  state->setSubject(TimelapseSubject::dayToNight);
  EXPECT_EQ(state->priorities(), (std::set<P>{P::skyAndClouds, P::moon}));
  // The same set changes nothing.
  const auto before = state->changeCounter();
  state->setPriorities({P::skyAndClouds, P::moon});
  // An equal set leaves the counter alone, so confirming the same choice again is not taken for a
  // change.
  EXPECT_EQ(state->changeCounter(), before);
}

TEST(AdaptiveTimelapsePanelState, AnswersAfterTheSheetClosedAreDropped) {
  ScriptedCamera script;
  auto state = std::make_shared<AdaptiveTimelapsePanelState>(script.camera());
  auto reading = state->readCameraReadiness(false);
  auto pretest = state->runJpegPretest();
  // Closes with a read and a pretest both waiting. Their answers arrive afterwards, and both tasks
  // have to run to their end without storing anything.
  state->close();
  script.read->complete(readyCamera());
  script.shot->complete(goodShot());
  orvane::testing::runTask(std::move(reading));
  orvane::testing::runTask(std::move(pretest));
  EXPECT_FALSE(state->readiness());
  EXPECT_FALSE(state->pretestResult());

  // The state itself may go while the camera answers.
  ScriptedCamera late;
  auto gone = std::make_shared<AdaptiveTimelapsePanelState>(late.camera());
  auto lateRead = gone->readCameraReadiness(false);
  // Drops the test's own reference while the read is suspended. There is no expectation after it:
  // the test passes if the rest of the task finishes without touching a destroyed state.
  gone.reset();
  late.read->complete(readyCamera());
  orvane::testing::runTask(std::move(lateRead));
}

}  // namespace
}  // namespace orvane::planning
