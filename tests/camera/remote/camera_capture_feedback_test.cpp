/*
 * Checks how the shoot controller arms a camera to hand back one capture, fetches that picture and
 * lets the arming go. An arming is remembered as a camera plus the generation of its connection,
 * and a fetch, a disarm or a new arming uses it up. The tests read the body's list of calls to see
 * what reached the camera, and the controller's two feedback fields to see what is still armed.
 * Where the connection must change in mid-call, the coroutine is started detached, held at a gate
 * in the body, and let go once the change is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera/remote/camera_shoot_controller.h"
#include "camera/remote/capture_fetch_body.h"
#include "platform/core/async.h"
#include "support/async_test_helpers.h"
#include "support/manual_camera_clock.h"
#include "support/task_runner.h"

namespace orvane::camera {
namespace {

using orvane::testing::runTask;
using testing::CaptureFetchBody;
using Calls = std::vector<std::string>;
using Picture = std::optional<std::vector<std::uint8_t>>;

// A controller over a manager of its own with a body that hands its captures back.
struct FetchRig {
  // Declaration order matters: the manager takes pointers to the clock and the registry, and the
  // controller refers to the manager, so each must be built before its user and destroyed after
  // it.
  orvane::testing::ManualCameraClock clock;
  common::HardwareLeaseRegistry hardware;
  CameraConnectionManager manager{CameraConnectionServices{&clock, &hardware}};
  CameraShootController controller{manager, &clock};

  // Runs before any member is destroyed, so the disconnection still has its clock, registry and
  // manager.
  ~FetchRig() { runTask(manager.disconnectAllCameras()); }

  std::shared_ptr<CaptureFetchBody> connect(std::string name = "Fetch body") {
    auto body = std::make_shared<CaptureFetchBody>(std::move(name));
    // The opener returns this very body, so the test watches the object the manager drives.
    // Calling connect() a second time is how the tests make a reconnection.
    runTask(manager.connectWithDriver([body] { return body; }, CameraLink::usb));
    return body;
  }
};

TEST(CameraCaptureFeedback, AnArmingServesOneFetchOfTheSameCamera) {
  FetchRig rig;
  auto body = rig.connect();
  EXPECT_TRUE(rig.controller.canFetchCaptures());
  ASSERT_TRUE(runTask(rig.controller.armCaptureFetch()));
  EXPECT_EQ(rig.controller.feedbackCamera, rig.manager.driver());
  EXPECT_EQ(rig.controller.feedbackGeneration, rig.manager.connectionGeneration());

  EXPECT_EQ(runTask(rig.controller.fetchFeedbackCapture()), body->picture);
  EXPECT_EQ(rig.controller.feedbackCamera, nullptr);
  EXPECT_EQ(rig.controller.feedbackGeneration, std::nullopt);
  EXPECT_EQ(runTask(rig.controller.fetchFeedbackCapture()), std::nullopt) << "one arming, one fetch";
  // The second fetch adds no entry: the controller answers it without asking the body. A fetch
  // that worked is not followed by a release either.
  EXPECT_EQ(body->calls, (Calls{"prepare", "fetch"}));
}

TEST(CameraCaptureFeedback, ArmingAgainReleasesTheEarlierArmingFirst) {
  FetchRig rig;
  auto body = rig.connect();
  ASSERT_TRUE(runTask(rig.controller.armCaptureFetch()));
  ASSERT_TRUE(runTask(rig.controller.armCaptureFetch()));
  EXPECT_EQ(body->calls, (Calls{"prepare", "release", "prepare"}));
  runTask(rig.controller.disarmCaptureFetch());
  EXPECT_EQ(body->calls.back(), "release");
  EXPECT_EQ(rig.controller.feedbackCamera, nullptr);
  runTask(rig.controller.disarmCaptureFetch());
  // The four entries are prepare, release, prepare, release. The second disarm adds none.
  EXPECT_EQ(body->calls.size(), 4u) << "nothing is armed to release";
}

TEST(CameraCaptureFeedback, ABodyThatWillNotHandBackIsReleasedAndLeavesNothingArmed) {
  FetchRig rig;
  EXPECT_FALSE(rig.controller.canFetchCaptures()) << "no camera";
  EXPECT_FALSE(runTask(rig.controller.armCaptureFetch()));
  EXPECT_EQ(rig.controller.feedbackCamera, nullptr);

  auto body = rig.connect();
  body->agrees = false;
  EXPECT_FALSE(runTask(rig.controller.armCaptureFetch()));
  // A body that answers no is still sent a release after its prepare.
  EXPECT_EQ(body->calls, (Calls{"prepare", "release"}));
  EXPECT_EQ(rig.controller.feedbackCamera, nullptr);
  EXPECT_EQ(rig.controller.feedbackGeneration, std::nullopt);

  body->prepareFailure = "PTP busy";
  // Here the prepare throws instead of answering no, and the error reaches the caller as a
  // CameraError rather than as false.
  EXPECT_TRUE(orvane::testing::failureOf<CameraError>(rig.controller.armCaptureFetch()));
  EXPECT_EQ(rig.controller.feedbackCamera, nullptr) << "a failed arming leaves nothing armed";

  body->fetchable = false;
  EXPECT_FALSE(rig.controller.canFetchCaptures());
}

TEST(CameraCaptureFeedback, AnArmingThatAnswersAfterAReconnectionCountsForNothing) {
  FetchRig rig;
  auto first = rig.connect("First");
  first->prepareGate.emplace();
  std::optional<bool> armed;
  // The lambda takes its state as parameters and captures nothing. The closure is gone at the end
  // of this statement, while the coroutine goes on with the parameters copied into its frame.
  platform::runDetached([](CameraShootController& controller, std::optional<bool>* out) -> QCoro::Task<> {
    *out = co_await controller.armCaptureFetch();
  }(rig.controller, &armed));
  ASSERT_EQ(first->calls, (Calls{"prepare"}));
  auto second = rig.connect("Second");
  // Completed only now, so the answer to the first camera's prepare arrives when the second is
  // already connected.
  first->prepareGate->complete();
  orvane::testing::runLoopUntil([&] { return armed.has_value(); });
  EXPECT_EQ(armed, false);
  EXPECT_EQ(first->calls, (Calls{"prepare", "release"}));
  EXPECT_EQ(rig.controller.feedbackCamera, nullptr);
  EXPECT_TRUE(second->calls.empty());
}

TEST(CameraCaptureFeedback, APictureOfAnotherConnectionIsNeverAnswered) {
  // Reconnected before the fetch: the old camera's arming is released.
  {
    FetchRig rig;
    auto first = rig.connect("First");
    ASSERT_TRUE(runTask(rig.controller.armCaptureFetch()));
    rig.connect("Second");
    // Nothing disarmed the old camera. The fetch itself finds the arming out of date, releases it
    // on the first body and answers with no picture.
    EXPECT_EQ(runTask(rig.controller.fetchFeedbackCapture()), std::nullopt);
    EXPECT_EQ(first->calls, (Calls{"prepare", "release"}));
    EXPECT_EQ(rig.controller.feedbackCamera, nullptr);
  }
  // Gone while the picture came: the picture is dropped.
  {
    FetchRig rig;
    auto first = rig.connect("First");
    ASSERT_TRUE(runTask(rig.controller.armCaptureFetch()));
    first->fetchGate.emplace();
    // The outer optional tells whether the fetch has ended, the inner one whether it brought a
    // picture. That is why the wait looks at has_value() and the check at the value inside.
    std::optional<Picture> fetched;
    platform::runDetached([](CameraShootController& controller, std::optional<Picture>* out) -> QCoro::Task<> {
      *out = co_await controller.fetchFeedbackCapture();
    }(rig.controller, &fetched));
    runTask(rig.manager.disconnectAllCameras());
    first->fetchGate->complete();
    orvane::testing::runLoopUntil([&] { return fetched.has_value(); });
    EXPECT_EQ(*fetched, std::nullopt);
    EXPECT_EQ(rig.controller.feedbackCamera, nullptr);
  }
}

TEST(CameraCaptureFeedback, AFailedFetchStillUsesTheArmingUp) {
  FetchRig rig;
  auto body = rig.connect();
  body->fetchFailure = "transfer aborted";
  ASSERT_TRUE(runTask(rig.controller.armCaptureFetch()));
  const std::optional<CameraError> error =
      orvane::testing::failureOf<CameraError>(rig.controller.fetchFeedbackCapture());
  ASSERT_TRUE(error);
  EXPECT_STREQ(error->what(), "transfer aborted");
  // The fields are cleared although the fetch threw, so the failed arming cannot serve a second
  // try.
  EXPECT_EQ(rig.controller.feedbackCamera, nullptr);
  EXPECT_EQ(rig.controller.feedbackGeneration, std::nullopt);
}

}  // namespace
}  // namespace orvane::camera
