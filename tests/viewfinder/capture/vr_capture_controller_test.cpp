/*
 * Drives the capture controller from the tap to the picture shown, then tests its picture helpers
 * alone. A capture comes from the directCapture slot or, when that yields nothing, from the host
 * over a method channel as base64. It is then finished with caption, turns and crosshair as the
 * slots ask, and handed to the presentation callbacks. The controller is a single shared instance,
 * so the fixture empties its slots before and after each test and records the callbacks in steps
 * and messages.
 */
#include "viewfinder/capture/vr_capture_controller.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/async.h"
#include "platform/core/channel_registry.h"
#include "platform/core/completer.h"
#include "platform/core/platform_error.h"
#include "support/log_capture.h"
#include "support/task_runner.h"

namespace orvane::viewfinder {
namespace {

using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// PNG is lossless, so the colour of a single pixel can be compared exactly after decoding.
QByteArray pngOf(QSize size, QColor colour) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(colour);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

QColor centreOf(const QByteArray& picture) {
  const QImage image = QImage::fromData(picture);
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

// The viewfinder page as the controller sees it, with what was shown on it.
class VrCaptureControllerTest : public ::testing::Test {
 protected:
  // The slots are emptied first because the shared controller may still hold some from earlier
  // use. The callbacks record their calls in order instead of showing anything, which lets tests
  // compare whole sequences.
  void SetUp() override {
    page.resize(400, 300);
    common::LocalizationScope::provide(&page, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
    page.show();
    controller.clearSlots();
    controller.presentation = {
        .flyToRect = [this](QWidget*, QByteArray, QRect target) -> QCoro::Task<> {
          steps.push_back("fly to " + std::to_string(target.x()));
          co_return;
        },
        .openPictureSheet = [this](QWidget*, QByteArray picture) {
          steps.push_back("sheet");
          shownPicture = picture;
        },
        .showMessage = [this](QWidget*, QString message) { messages.push_back(message.toStdString()); },
        .feedback = [this](bool success) { steps.push_back(success ? "cue ok" : "cue failed"); },
    };
  }
  // The callbacks and some slots refer to this fixture or to a test's locals. Left in the shared
  // controller, they would point at destroyed objects. The empty handler takes the host's answer
  // off the channel.
  void TearDown() override {
    controller.clearSlots();
    controller.presentation = {};
    platform::ChannelRegistry::instance().setMethodHandler(kArCaptureChannel, {});
  }
  // Installs a host that answers captureScreen with whatever the given coroutine returns or
  // throws. The function is moved into the handler, which outlives this call.
  void hostAnswers(std::function<QCoro::Task<nlohmann::json>()> answer) {
    platform::ChannelRegistry::instance().setMethodHandler(
        kArCaptureChannel, [answer = std::move(answer)](const std::string& method, const nlohmann::json&)
                               -> QCoro::Task<nlohmann::json> {
          // Other methods fail as they would on a host that does not implement them.
          if (method != "captureScreen") throw platform::MissingPluginError(method, kArCaptureChannel);
          co_return co_await answer();
        });
  }

  VrCaptureController& controller = VrCaptureController::instance();
  QWidget page;
  std::vector<std::string> steps;
  std::vector<std::string> messages;
  QByteArray shownPicture;
};

TEST_F(VrCaptureControllerTest, WithoutAHostCaptureTheUserHearsItFailedAndNothingIsLogged) {
  const orvane::testing::LogCapture log;
  // The counter is not reset between tests, so only the difference counts.
  const int before = controller.picturesTaken.value();
  runTask(controller.capturePicture(&page, QRect(10, 10, 40, 40)));
  EXPECT_EQ(messages, (std::vector<std::string>{"Couldn't capture the AR view."}));
  // A target rectangle was passed, yet no flight and no sheet follow a failed capture.
  EXPECT_EQ(steps, (std::vector<std::string>{"cue failed"}));
  EXPECT_EQ(controller.picturesTaken.value(), before);
  EXPECT_FALSE(controller.busy());
  EXPECT_FALSE(controller.screenCaptureRunning.value());
  // gtest evaluates the streamed message only on failure, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(VrCaptureControllerTest, ADirectCaptureIsCountedFlownAndShownWithoutACrosshairForTheViewfinder) {
  controller.directCapture = []() -> QCoro::Task<std::optional<QByteArray>> { co_return pngOf({400, 300}, Qt::blue); };
  controller.markDirectCaptures = false;
  const int before = controller.picturesTaken.value();
  runTask(controller.capturePicture(&page, QRect(320, 250, 48, 48)));
  // The order is part of the check: the cue comes first, then the flight, and the sheet last.
  EXPECT_EQ(steps, (std::vector<std::string>{"cue ok", "fly to 320", "sheet"}));
  EXPECT_EQ(controller.picturesTaken.value(), before + 1);
  EXPECT_TRUE(controller.lastCaptureDirect());
  EXPECT_EQ(centreOf(shownPicture), QColor(Qt::blue)) << "no crosshair";
  EXPECT_TRUE(messages.empty());

  // The AR page's captures, after the viewfinder emptied its slots, are marked.
  controller.clearSlots();
  // markDirectCaptures is not set here: clearSlots has put it back to marking, which the dot in
  // the centre proves.
  controller.directCapture = []() -> QCoro::Task<std::optional<QByteArray>> { co_return pngOf({400, 300}, Qt::blue); };
  steps.clear();
  runTask(controller.capturePicture(&page));
  EXPECT_EQ(steps, (std::vector<std::string>{"cue ok", "sheet"})) << "no fly-to without a start rectangle";
  EXPECT_EQ(centreOf(shownPicture), QColor(0xEE, 0xEE, 0xEE)) << "the crosshair's dot";
}

TEST_F(VrCaptureControllerTest, AnEmptyDirectCaptureFallsBackToTheHostWhileTheHidingViewsAreAway) {
  // An empty byte array counts as no picture, just like nullopt, and sends the controller on to
  // the host.
  controller.directCapture = []() -> QCoro::Task<std::optional<QByteArray>> { co_return QByteArray(); };
  bool runningDuringGrab = false;
  hostAnswers([&]() -> QCoro::Task<nlohmann::json> {
    // The flag is read inside the host's answer, the one moment when it must be set. After the
    // capture it has to be false again, or the views that hide for the grab would stay away.
    runningDuringGrab = controller.screenCaptureRunning.value();
    co_return pngOf({200, 100}, Qt::red).toBase64().toStdString();
  });
  const std::optional<QByteArray> picture = runTask(controller.captureScreen());
  ASSERT_TRUE(picture);
  EXPECT_FALSE(controller.lastCaptureDirect());
  EXPECT_TRUE(runningDuringGrab);
  EXPECT_FALSE(controller.screenCaptureRunning.value());
  EXPECT_EQ(QImage::fromData(*picture).size(), QSize(200, 100));
}

TEST_F(VrCaptureControllerTest, AHostFailureIsLoggedAndReportedAsAFailedCapture) {
  const orvane::testing::LogCapture log;
  hostAnswers([]() -> QCoro::Task<nlohmann::json> {
    throw platform::PlatformError("denied", "screen recording is not allowed");
    // Not reached, but a co_return makes this lambda a coroutine, so the exception travels through
    // the task and is thrown where the controller awaits it.
    co_return nlohmann::json();
  });
  runTask(controller.capturePicture(&page));
  EXPECT_TRUE(log.contains("captureScreen failed: screen recording is not allowed"));
  EXPECT_EQ(messages, (std::vector<std::string>{"Couldn't capture the AR view."}));

  // A string of the wrong content and, below, a value of the wrong type both end as an empty
  // result with their own log line, not as an exception for the caller.
  hostAnswers([]() -> QCoro::Task<nlohmann::json> { co_return nlohmann::json("not base64 !!"); });
  EXPECT_FALSE(runTask(controller.captureScreen()));
  EXPECT_TRUE(log.contains("captureScreen failed: the host's picture is not base64"));
  hostAnswers([]() -> QCoro::Task<nlohmann::json> { co_return nlohmann::json{{"bytes", 1}}; });
  EXPECT_FALSE(runTask(controller.captureScreen()));
  EXPECT_TRUE(log.contains("the host answered no picture (object)"));
}

TEST_F(VrCaptureControllerTest, ASecondTapDuringACaptureDoesNothing) {
  // Holds the first capture open until the test completes it, so the second tap surely falls
  // inside it.
  platform::Completer<void> release;
  int captures = 0;
  controller.directCapture = [&]() -> QCoro::Task<std::optional<QByteArray>> {
    ++captures;
    co_await release;
    co_return pngOf({40, 40}, Qt::green);
  };
  bool done = false;
  // Started detached because runTask would wait for a capture that cannot end yet. The arguments
  // are parameters so that they live in the coroutine's frame.
  platform::runDetached([](VrCaptureController& c, QWidget* p, bool* finished) -> QCoro::Task<> {
    co_await c.capturePicture(p);
    *finished = true;
  }(controller, &page, &done));
  ASSERT_TRUE(runLoopUntil([&] { return controller.busy(); }, std::chrono::seconds(5)));
  // This returns while the first capture is still waiting, so the second tap is dropped and not
  // queued.
  runTask(controller.capturePicture(&page));
  EXPECT_EQ(captures, 1);
  release.complete();
  ASSERT_TRUE(runLoopUntil([&] { return done; }, std::chrono::seconds(5)));
  EXPECT_FALSE(controller.busy());
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "sheet"), 1);
}

TEST_F(VrCaptureControllerTest, TheFinishingStepTakesTheSlotsOrTheCompositor) {
  controller.directCapture = []() -> QCoro::Task<std::optional<QByteArray>> { co_return pngOf({400, 200}, Qt::blue); };
  controller.markDirectCaptures = false;
  controller.turns = [] { return 1; };
  controller.caption = [](const QWidget*) { return common::PhotoCaption{.leftLines = {"Sun"}, .rightLines = {"12:00"}}; };
  const std::optional<QByteArray> composed = runTask(controller.takePicture(&page));
  ASSERT_TRUE(composed);
  const QImage upright = QImage::fromData(*composed);
  // One quarter turn makes 400 x 200 into 200 x 400. The strip is sized from 200, giving 48, so
  // the result is 200 x 448.
  EXPECT_EQ(upright.size(), QSize(200, 400 + common::captionStripHeight(200))) << "turned, then the strip below";

  // Starts at a value the turns slot does not return, so a compositor that was not called would
  // show.
  int compositorTurns = -1;
  // A compositor replaces the built-in finishing: it receives the turns but returns the picture as
  // it came, so the caption adds no strip and the size stays 10 x 10 below.
  controller.compositor = [&](QByteArray picture, std::optional<common::PhotoExifInfo>, int turns)
      -> QCoro::Task<QByteArray> {
    compositorTurns = turns;
    co_return picture;
  };
  controller.directPostProcess = [](QByteArray) { return pngOf({10, 10}, Qt::yellow); };
  const std::optional<QByteArray> custom = runTask(controller.takePicture(&page));
  EXPECT_EQ(compositorTurns, 1);
  ASSERT_TRUE(custom);
  EXPECT_EQ(QImage::fromData(*custom).size(), QSize(10, 10)) << "the post-process ran on the direct capture";
}

TEST(VrCapturePictures, CroppingKeepsWhatLiesInsideTheImage) {
  QImage image(200, 100, QImage::Format_ARGB32);
  image.fill(Qt::white);
  // The rectangle is multiplied by the scale before cutting: 50 x 20 at scale 2 gives 100 x 40
  // pixels. Starting at 150, 50 in a 200 x 100 image, only 50 x 50 of the requested 100 x 100
  // remains.
  const struct {
    QRect rect;
    double scale;
    QSize size;
  } cases[] = {
      {{10, 10, 50, 20}, 1, {50, 20}},
      {{10, 10, 50, 20}, 2, {100, 40}},
      {{150, 50, 100, 100}, 1, {50, 50}},   // cut at the edges
      {{300, 300, 10, 10}, 1, {200, 100}},  // nothing left: the image itself
      {{0, 0, 0, 10}, 1, {200, 100}},
  };
  for (const auto& c : cases) EXPECT_EQ(cropPicture(image, c.rect, c.scale).size(), c.size);
}

TEST(VrCapturePictures, TheViewsOwnPictureIsCutToItsCropUnlessThatIsTheWholeView) {
  QWidget view;
  view.resize(120, 80);
  view.setStyleSheet("background: red;");
  const auto whole = renderViewPicture(&view, QRect(0, 0, 120, 80));
  ASSERT_TRUE(whole);
  EXPECT_EQ(QImage::fromData(*whole).size(), QSize(120, 80));
  const auto part = renderViewPicture(&view, QRect(20, 10, 60, 40));
  ASSERT_TRUE(part);
  EXPECT_EQ(QImage::fromData(*part).size(), QSize(60, 40));
  // Without a view there is no picture, and the result is empty.
  EXPECT_FALSE(renderViewPicture(nullptr, QRect()));
}

TEST(VrCapturePictures, TheFinishingStepLeavesAPictureAloneWhenThereIsNothingToDo) {
  const QByteArray png = pngOf({300, 200}, Qt::blue);
  EXPECT_EQ(common::composeCapturedPicture(png, {}, std::nullopt, 0), png);
  // Four quarter turns are a full circle and count as none. Comparing the bytes shows that the
  // picture is not even encoded again.
  EXPECT_EQ(common::composeCapturedPicture(png, {}, std::nullopt, 4), png);
  EXPECT_EQ(common::composeCapturedPicture("no picture", {.leftLines = {"a"}}, std::nullopt, 1), "no picture");
  // The strip is 0.24 of the given side, rounded to the nearest pixel: 400 * 0.24 = 96.
  EXPECT_EQ(common::captionStripHeight(400), 96);
  EXPECT_EQ(common::captionStripHeight(201), 48);  // 48.24
  EXPECT_EQ(common::captionStripHeight(202), 48);  // 48.48
  EXPECT_EQ(common::captionStripHeight(203), 49);  // 48.72
}

TEST(VrCapturePictures, TheCrosshairLeavesAPictureItCannotReadAsItIs) {
  EXPECT_EQ(markPictureCentre("garbage"), "garbage");
  const QByteArray marked = markPictureCentre(pngOf({800, 600}, Qt::black));
  EXPECT_EQ(centreOf(marked), QColor(0xEE, 0xEE, 0xEE));
  const QImage image = QImage::fromData(marked);
  // s = 2: the arms run from 10 to 36 px from the centre, 4 px wide.
  EXPECT_EQ(image.pixelColor(400, 300 - 20), QColor(0xEE, 0xEE, 0xEE)) << "on the upper arm";
  // 7 px up lies outside the dot but short of the arm's start at 10 px.
  EXPECT_EQ(image.pixelColor(400, 300 - 7), QColor(Qt::black)) << "the gap between dot and arm stays clear";
  // Far off both axes, so the crosshair must leave the background untouched.
  EXPECT_EQ(image.pixelColor(400 + 60, 300 + 60), QColor(Qt::black));
}

}  // namespace
}  // namespace orvane::viewfinder
